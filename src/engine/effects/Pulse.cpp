/*
 * Records the resting values in `play` and has `apply` compute each frame from them, not from the
 * current ones, so nothing drifts over many breaths.
 */
#include "engine/effects/Pulse.hpp"

#include "engine/effects/SoftUnderlay.hpp"
#include "engine/scene/Group.hpp"

#include <cmath>
#include <numbers>

namespace engine {

void Pulse::play() {
    // A second call in mid-breath would record swollen values as the resting ones.
    if (running_) return;
    restScale_ = node().rect().scale;
    if (peakAlpha != 1 && !node().getComponent<Group>()) node().addComponent<Group>();
    if (auto* group = node().getComponent<Group>()) restAlpha_ = group->alpha;
    if (auto* shadow = node().getComponent<Shadow>()) restShadowOffset_ = shadow->offset;
    running_ = true;
    phase_ = 0;
    breath_ = 0;
}

void Pulse::stop() {
    if (!running_) return;
    // With a breath of 0 `apply` writes the resting values back.
    breath_ = 0;
    apply();
    running_ = false;
}

void Pulse::onDisable() {
    // Must be read before `stop`, which clears `running_`.
    resume_ = running_;
    stop();
}

void Pulse::onEnable() {
    if (resume_) play();
    resume_ = false;
}

void Pulse::update(float dt) {
    if (!running_) return;
    phase_ += period > 0 ? dt / period : 0.f;
    phase_ -= std::floor(phase_);
    // A raised cosine: phase 0 gives 0, a quarter 0.5 and a half 1, with no jump where the phase
    // wraps.
    breath_ = (1 - std::cos(2 * std::numbers::pi_v<float> * phase_)) / 2;
    apply();
}

void Pulse::apply() {
    node().rect().scale = restScale_ * lerp(Vec2{1, 1}, peakScale, breath_);
    if (auto* group = node().getComponent<Group>()) group->alpha = restAlpha_ * lerp(1.f, peakAlpha, breath_);
    if (peakShadowOffset) {
        if (auto* shadow = node().getComponent<Shadow>()) shadow->offset = lerp(restShadowOffset_, *peakShadowOffset, breath_);
    }
}

} // namespace engine
