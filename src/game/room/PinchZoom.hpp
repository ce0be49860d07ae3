#pragma once
// The room picture's continuous zoom: a two-finger pinch (and on desktop the wheel and + / -)
// moves a zoom value that the picture's scale follows with damping. The value reads like a view
// distance: 150 is the unzoomed room, smaller values are closer, down to the room's deepest zoom.
#include "engine/input/Gestures.hpp"
#include "engine/scene/Component.hpp"

namespace game {

class PinchZoom : public engine::Component {
public:
    static constexpr float kUnzoomed = 150;

    // The deepest zoom: scale kUnzoomed / minZoom.
    float minZoom = 100;
    // How fast the picture catches up with the fingers, per second.
    float damping = 14;

    // The value now and where it is heading.
    float zoom() const { return zoom_; }
    float target() const { return target_; }
    // The picture's scale for a zoom value.
    static float scaleOf(float zoom) { return kUnzoomed / zoom; }
    bool zoomedIn() const { return target_ < kUnzoomed; }
    // Two or more fingers touch.
    bool pinching() const { return pinching_; }
    // The picture's scale was set by this component this frame.
    bool movedThisFrame() const { return moved_; }

    // Both values at once, clamped; the picture's scale is left to whoever set it.
    void setZoom(float zoom);
    // Heads towards `factor` times closer (above 1) or farther, within the limits.
    void zoomBy(float factor);
    // One frame: the fingers' pinch (inactive while the room is not the screen shown), then the
    // picture's scale one damped step towards the target. Called by the room view's update.
    void follow(const engine::Pinch& pinch, float dt);

private:
    float clamp(float zoom) const;

    float zoom_ = kUnzoomed, target_ = kUnzoomed;
    bool pinching_ = false, moved_ = false;
};

} // namespace game
