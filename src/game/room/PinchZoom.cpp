/*
 * Turns pinches and zoomBy requests into a clamped target distance, and eases the node's scale
 * towards it with each call of follow.
 */
#include "game/room/PinchZoom.hpp"

#include "engine/scene/Node.hpp"

#include <algorithm>
#include <cmath>

namespace game {

float PinchZoom::clamp(float zoom) const { return std::clamp(zoom, minZoom, kUnzoomed); }

void PinchZoom::setZoom(float zoom) { zoom_ = target_ = clamp(zoom); }

void PinchZoom::zoomBy(float factor) {
    if (factor > 0) target_ = clamp(target_ / factor);
}

void PinchZoom::follow(const engine::Pinch& pinch, float dt) {
    moved_ = false;
    if (pinch.active && !pinching_) {
        // The fingers take the picture as it is, whatever zoomed it last.
        const float scale = node().rect().scale.x;
        // Inverts scaleOf: a picture at scale 1.2 gives 150 / 1.2 = 125, so the pinch starts
        // without a jump.
        if (scale > 0) setZoom(kUnzoomed / scale);
    }
    pinching_ = pinch.active;
    if (pinching_) zoomBy(pinch.frameScale);
    if (zoom_ == target_) return;
    // The exponential keeps the pace independent of the frame rate: with damping 14 and dt 1/60, a
    // step covers about 21% of the gap.
    zoom_ += (target_ - zoom_) * (1 - std::exp(-damping * dt));
    if (std::fabs(target_ - zoom_) < 0.05f) zoom_ = target_;
    const float scale = scaleOf(zoom_);
    node().rect().scale = {scale, scale};
    moved_ = true;
}

} // namespace game
