#pragma once
// Where the mixer's sound goes: the sound card through SDL, or nowhere. The silent device mixes on
// the game thread, frame by frame, into a buffer it throws away, so play positions follow the
// game's clock exactly (headless runs, tests, machines without a sound card).
#include "engine/audio/Mixer.hpp"

#include <memory>

namespace engine {

// The mixer must outlive the device that feeds from it.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // The sound card through SDL (`driver` picks an SDL audio driver, none: SDL's choice); when it
    // cannot be opened, one log line and a silent device instead.
    static std::unique_ptr<AudioDevice> open(Mixer& mixer, const char* driver = nullptr);
    static std::unique_ptr<AudioDevice> silent(Mixer& mixer);

    // Once a frame with the game's time step: the silent device mixes that much; the sound card
    // pulls on its own thread and ignores it.
    virtual void advance(double dt) = 0;
    virtual bool isSilent() const = 0;
};

} // namespace engine
