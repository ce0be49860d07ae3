/*
 * Turns presses and finger positions into swipes, judged on release against the point and time
 * kept at the press, and into pinch ratios against stored finger distances.
 */
#include "engine/input/Gestures.hpp"

#include <algorithm>

namespace engine {

void SwipeDetector::addListener(Component& owner, Listener listener) {
    listeners_.push_back({owner.weak_from_this(), std::move(listener)});
}

void SwipeDetector::pointerDown(Vec2 pixel, double time, int pointersDown) {
    // A second press counts 2 and ends tracking, which resumes only with a press that is alone.
    tracking_ = pointersDown == 1;
    start_ = pixel;
    startTime_ = time;
}

void SwipeDetector::pointerUp(Vec2 pixel, double time, float canvasScale) {
    if (!tracking_) return;
    tracking_ = false;
    Swipe swipe{pixel - start_, start_, float(time - startTime_)};
    // At canvas scale 2 a minimum of 120 means 240 pixels.
    if (swipe.delta.length() < minDistance * canvasScale || swipe.duration > maxDuration) return;
    std::erase_if(listeners_, [](const Entry& e) {
        auto owner = e.owner.lock();
        return !owner || owner->isDestroyed();
    });
    // A copy: a listener may add listeners.
    auto listeners = listeners_;
    for (const auto& entry : listeners) {
        if (auto owner = entry.owner.lock(); owner && !owner->isDestroyed()) entry.listener(swipe);
    }
}

void PinchDetector::update(const Vec2* fingers, int count) {
    if (count < 2) {
        pinch_ = {};
        return;
    }
    float distance = (fingers[1] - fingers[0]).length();
    pinch_.centre = (fingers[0] + fingers[1]) / 2;
    if (!pinch_.active) {
        pinch_.active = true;
        // At least one pixel, since both distances are divisors below.
        startDistance_ = lastDistance_ = std::max(distance, 1.f);
    }
    distance = std::max(distance, 1.f);
    pinch_.scale = distance / startDistance_;
    // Multiplied because several updates can fall in one frame: 1.1 then 1.2 gives 1.32.
    pinch_.frameScale *= distance / lastDistance_;
    lastDistance_ = distance;
}

} // namespace engine
