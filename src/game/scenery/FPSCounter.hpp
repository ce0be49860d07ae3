#pragma once
// The debug readout of the frame rate: frames a second (now, a running average, the lowest and
// highest seen), the last frame's time and the frames dropped since the start, refreshed once a
// second. Off by default: `--fps` shows it from the start and F3 switches it (GameScene).
#include "engine/motion/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

#include <cstdint>

namespace engine {
class FramePacer;
class Node;
} // namespace engine

namespace game {

class TeskText;

class FPSCounter : public engine::Component {
public:
    // `pacer` measures the frames by the clock; without one the frame times given to update count.
    explicit FPSCounter(const engine::FramePacer* pacer = nullptr) : pacer_(pacer) {}
    // The readout in the top-right corner of `parent`, hidden.
    static FPSCounter& Create(engine::Node& parent, const engine::FramePacer* pacer);

    // Values: avg, min, max, fps, the two video counters, the frame's milliseconds, dropped frames.
    static constexpr const char* kTemplate = "<mspace=0.6em>$3 fps  avg $0  min $1  max $2  |  $6 ms  dropped $7  |  $4 $5</mspace>";

    engine::Ref<TeskText> text;
    // 0: not measured yet.
    int fps = 0, lastFps = 0, avgFps = 0, minFps = 0, maxFps = 0;
    // Counters of a video player this game does not have: always 0.
    int ffmpegInit = 0, ffmpegPlay = 0;
    float frameMs = 0;
    uint64_t droppedFrames = 0;

    // One frame of `unscaledFrameTime` seconds.
    void Count(float unscaledFrameTime);
    // The values into the text (once a second while shown).
    void Report();
    void Toggle();

protected:
    void onEnable() override;
    void update(float dt) override;

private:
    engine::Routine everySecond();

    const engine::FramePacer* pacer_;
};

} // namespace game
