#include "engine/audio/AudioDevice.hpp"

#include "engine/platform/Log.hpp"

#include <SDL.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

class SilentDevice final : public AudioDevice {
public:
    explicit SilentDevice(Mixer& mixer) : mixer_(mixer) {}

    void advance(double dt) override {
        // Whole frames only; the remainder carries over (the epsilon absorbs the rounding of
        // steps such as 1/60 s, which are not exact in binary).
        owed_ += dt * Mixer::kSampleRate;
        auto frames = int64_t(std::floor(owed_ + 1e-6));
        owed_ -= double(frames);
        while (frames > 0) {
            int n = int(std::min<int64_t>(frames, kBlock));
            mixer_.render(buffer_.data(), n);
            frames -= n;
        }
    }
    bool isSilent() const override { return true; }

private:
    static constexpr int kBlock = 1024;
    Mixer& mixer_;
    std::vector<float> buffer_ = std::vector<float>(2 * kBlock);
    double owed_ = 0;
};

class SdlDevice final : public AudioDevice {
public:
    explicit SdlDevice(Mixer& mixer) : mixer_(mixer) {}
    ~SdlDevice() override {
        if (id_ != 0) SDL_CloseAudioDevice(id_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // False (with SDL's reason in SDL_GetError) when no device opens.
    bool openDevice() {
        SDL_AudioSpec want{};
        want.freq = Mixer::kSampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlDevice::callback;
        want.userdata = this;
        // No changes allowed: SDL converts to whatever the card takes, the mixer stays at one format.
        SDL_AudioSpec got{};
        id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
        if (id_ == 0) return false;
        SDL_PauseAudioDevice(id_, 0);
        return true;
    }

    void advance(double) override {}
    bool isSilent() const override { return false; }

private:
    static void callback(void* self, Uint8* stream, int bytes) {
        static_cast<SdlDevice*>(self)->mixer_.render(reinterpret_cast<float*>(stream),
                                                     bytes / int(2 * sizeof(float)));
    }

    Mixer& mixer_;
    SDL_AudioDeviceID id_ = 0;
};

} // namespace

std::unique_ptr<AudioDevice> AudioDevice::silent(Mixer& mixer) { return std::make_unique<SilentDevice>(mixer); }

std::unique_ptr<AudioDevice> AudioDevice::open(Mixer& mixer, const char* driver) {
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    std::unique_ptr<SdlDevice> device;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        device = std::make_unique<SdlDevice>(mixer);
        if (device->openDevice()) return device;
    }
    Log::errorf("Audio: no sound device (", SDL_GetError(), "), playing silently");
    return silent(mixer);
}

} // namespace engine
