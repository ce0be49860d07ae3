#include "game/ui/HoverEffects.hpp"

#include "engine/motion/Tweens.hpp"

namespace game {

ScaleOnHover::ScaleOnHover() : PointerHandler(engine::PointerEvents::hover(), engine::HitMode::Pass) {}

void ScaleOnHover::scaleTo(float scale) {
    tween_.kill();
    tween_ = engine::tween::scale(node(), {scale, scale}, kDuration);
}

void UiEffectsImageButtonClick::StartAnimation() {
    if (running() || !node().activeInHierarchy()) return;
    pop_ = startRoutine(pop());
}

engine::Routine UiEffectsImageButtonClick::pop() {
    node().rect().scale = {1, 1};
    engine::tween::scale(node(), {kPop, kPop}, duration);
    co_await engine::wait(duration);
    engine::tween::scale(node(), {1, 1}, duration);
    co_await engine::wait(duration);
}

} // namespace game
