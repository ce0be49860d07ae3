#pragma once
// Gestures read from all pointers, whatever control lies under them: one-finger swipes and
// two-finger pinches. The mouse counts as a finger, so desktop players swipe by dragging.
#include "engine/math/Math.hpp"
#include "engine/scene/Component.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct Swipe {
    // From the finger's start point to its end point, window pixels (y down).
    Vec2 delta{};
    Vec2 start{};
    float duration = 0;
};

// Reports a completed one-finger swipe: the only finger down lifts after moving at least
// `minDistance` (reference units, so the same gesture on any screen) within `maxDuration` seconds.
// A second finger going down spoils the swipe.
class SwipeDetector {
public:
    float minDistance = 120;
    float maxDuration = 1.0f;

    using Listener = std::function<void(const Swipe&)>;
    // The listener lives as long as `owner`.
    void addListener(Component& owner, Listener listener);

    void pointerDown(Vec2 pixel, double time, int pointersDown);
    void pointerUp(Vec2 pixel, double time, float canvasScale);

private:
    struct Entry {
        std::weak_ptr<Component> owner;
        Listener listener;
    };
    bool tracking_ = false;
    Vec2 start_{};
    double startTime_ = 0;
    std::vector<Entry> listeners_;
};

// The state of a two-finger pinch, read by zooming controls each frame.
struct Pinch {
    bool active = false;
    // Finger distance now over the distance when the second finger went down.
    float scale = 1;
    // Finger distance now over the distance at the previous frame (1 when the fingers did not move).
    float frameScale = 1;
    // Midpoint of the two fingers, window pixels.
    Vec2 centre{};
};

class PinchDetector {
public:
    const Pinch& state() const { return pinch_; }

    // The first two pressed pointers, or fewer when not that many are down.
    void update(const Vec2* fingers, int count);
    void beginFrame() { pinch_.frameScale = 1; }

private:
    Pinch pinch_;
    float startDistance_ = 0;
    float lastDistance_ = 0;
};

} // namespace engine
