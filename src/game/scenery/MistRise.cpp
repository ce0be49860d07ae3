/*
 * Waits out the delay, then tweens from the height the mist has at that moment, so moves made
 * during the wait count.
 */
#include "game/scenery/MistRise.hpp"

#include "engine/motion/Ease.hpp"
#include "engine/motion/Tweens.hpp"
#include "engine/scene/Node.hpp"

namespace game {

void MistRise::start() { startRoutine(rise()); }

engine::Routine MistRise::rise() {
    co_await engine::wait(startDelay);
    engine::Node& mist = node();
    engine::tween::anchoredY(mist, mist.rect().anchoredPosition.y + height, riseTime).ease(engine::Ease::InQuad);
}

} // namespace game
