/*
 * Drives the pet with two routines on track 0 of one rig: an idle loop begun in start and a
 * reaction begun by a tap. The reaction stops the idle loop before its jump and ends in
 * ChickenIdleResetHandler, which begins the loop anew. The public counters keep the place in both
 * cycles.
 */
#include "game/room/ChickenPet.hpp"

#include "game/audio/Music.hpp"
#include "game/core/TitleController.hpp"

#include <algorithm>

namespace game {

ChickenPet::ChickenPet(TitleController& controller, engine::Ref<engine::RigPlayer> chicken)
    : controller_(controller), chicken_(std::move(chicken)) {}

void ChickenPet::start() { idle_ = startRoutine(idle()); }

void ChickenPet::ChickenIdleResetHandler() {
    stopRoutine(idle_);
    chickenIdleCounter = 0;
    chickenIdle2not3 = true;
    idle_ = startRoutine(idle());
}

void ChickenPet::ChickeIdleStopHandler() { stopRoutine(idle_); }

engine::Routine ChickenPet::idle() {
    while (true) {
        engine::RigPlayer* chicken = chicken_.get();
        // The rounds run idle-1, idle-1, idle-2, idle-1, idle-1, idle-3, one every 4 seconds.
        const char* animation = chickenIdleCounter < 2 ? "idle-1" : chickenIdle2not3 ? "idle-2" : "idle-3";
        if (!chicken || !chicken->setAnimation(0, animation, false)) co_return;
        if (chickenIdleCounter < 2) {
            chickenIdleCounter += 1;
        } else {
            chickenIdleCounter = 0;
            chickenIdle2not3 = !chickenIdle2not3;
        }
        co_await engine::wait(4);
    }
}

void ChickenPet::ChickenReaction() {
    if (reacting()) return;
    reaction_ = startRoutine(reaction());
}

engine::Routine ChickenPet::reaction() {
    struct Jump {
        int effect; // the first variant's; the second's is the next number
        const char* animation;
        float seconds;
    };
    static constexpr Jump kJumps[] = {{10, "jump-1", 4.f}, {12, "jump-2", 4.333f}, {14, "jump-3", 4.667f}};
    stopRoutine(idle_);
    // The counter is public, so the clamp keeps the index inside the table whatever it was set to.
    const Jump& jump = kJumps[std::clamp(chickenReactionCounter, 0, 2)];
    // Three taps play effects 10, 12 and 14; then the flag flips and the next three play 11, 13
    // and 15.
    if (auto* music = controller_.music.get()) music->PlayEffect(jump.effect + (chickenReactionAnotB ? 0 : 1), 1);
    if (auto* chicken = chicken_.get()) chicken->setAnimation(0, jump.animation, false);
    chickenReactionCounter = (chickenReactionCounter + 1) % 3;
    if (chickenReactionCounter == 0) chickenReactionAnotB = !chickenReactionAnotB;
    co_await engine::wait(jump.seconds);
    ChickenIdleResetHandler();
}

} // namespace game
