#pragma once
// The room's chicken pet: an idle cycle of three little animations, and a tap reaction of three
// jumps in turn, each with its sound. A rig that lacks an animation logs it (once, by the rig
// player) and is skipped: the idle loop stops, a reaction keeps its sound and its pause.
#include "engine/motion/Routine.hpp"
#include "engine/rig/RigPlayer.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace game {

class TitleController;

class ChickenPet : public engine::Component {
public:
    // `chicken` plays the pet's rig; the controller's audio manager plays the sounds.
    ChickenPet(TitleController& controller, engine::Ref<engine::RigPlayer> chicken);

    int chickenIdleCounter = 0;
    bool chickenIdle2not3 = true;
    int chickenReactionCounter = 0;
    bool chickenReactionAnotB = true;

    // The chicken was tapped; ignored while a reaction runs.
    void ChickenReaction();
    bool reacting() const { return isRunning(reaction_); }
    // The idle loop from its start (after a reaction, and by the game-over scenes), or stopped.
    void ChickenIdleResetHandler();
    void ChickeIdleStopHandler();
    bool idling() const { return isRunning(idle_); }

protected:
    void start() override;

private:
    engine::Routine idle();
    engine::Routine reaction();

    TitleController& controller_;
    engine::Ref<engine::RigPlayer> chicken_;
    engine::RoutineHandle idle_, reaction_;
};

} // namespace game
