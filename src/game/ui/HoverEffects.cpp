/*
 * Scales nodes in answer to the pointer. Hovering retargets a single tween, while the click effect
 * is a routine that pops up and back, settles the parent's pulse and shadow, then waits for the
 * shine to finish.
 */
#include "game/ui/HoverEffects.hpp"

#include "engine/effects/Pulse.hpp"
#include "engine/effects/Shine.hpp"
#include "engine/effects/SoftUnderlay.hpp"
#include "engine/motion/Tweens.hpp"
#include "engine/scene/Scene.hpp"

#include <cmath>

namespace game {

ScaleOnHover::ScaleOnHover() : PointerHandler(engine::PointerEvents::hover(), engine::HitMode::Pass) {}

void ScaleOnHover::scaleTo(float scale) {
    // A quick enter and exit would otherwise leave two tweens pulling the scale in opposite
    // directions.
    tween_.kill();
    tween_ = engine::tween::scale(node(), {scale, scale}, kDuration);
}

void UiEffectsImageButtonClick::StartAnimation() {
    if (running() || !node().activeInHierarchy()) return;
    pop_ = startRoutine(pop());
}

engine::Routine UiEffectsImageButtonClick::pop() {
    // Held as references because each component can be destroyed during the waits below.
    engine::Ref<engine::Shine> shine = node().getComponent<engine::Shine>();
    engine::Node* parent = node().parent();
    engine::Ref<engine::Shadow> shadow = parent ? parent->getComponent<engine::Shadow>() : nullptr;
    engine::Ref<engine::Pulse> pulse = parent ? parent->getComponent<engine::Pulse>() : nullptr;
    node().rect().scale = {1, 1};
    engine::tween::scale(node(), {kPop, kPop}, duration);
    if (shine) shine->setEnabled(true);
    if (shadow) shadow->setEnabled(true);
    co_await engine::wait(duration);
    engine::tween::scale(node(), {1, 1}, duration);
    co_await engine::wait(duration);
    if (pulse && pulse->running() && shadow) {
        // The breathing parent stops where its shadow rests at (2, 2); within a breath at most, as a
        // fast breath may step over that offset between two frames.
        auto* scene = node().scene();
        const double giveUp = scene->time() + pulse->period;
        co_await engine::waitUntil([shadow, scene, giveUp] {
            // Rounding to tenths accepts an offset from about 1.95 to 2.05.
            return !shadow || std::round(shadow->offset.x * 10) == 20 || scene->time() >= giveUp;
        });
        if (pulse) pulse->stop();
        if (shadow) shadow->offset = {2, 2};
    }
    if (shine) {
        // The shine is switched off only once it has finished, so its sweep is not cut short.
        co_await engine::waitUntil([shine] { return !shine || shine->finished(); });
        if (shine) shine->setEnabled(false);
    }
}

} // namespace game
