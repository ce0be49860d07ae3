/*
 * Plays the shipped chicken rig on a simulated clock and checks which animation is on track 0 at
 * given moments. The pet runs an idle loop until ChickenReaction interrupts it with a jump, and
 * returns to the loop when the jump is over. Rigs with animations removed show that a gap costs
 * one logged error and does not leave the pet stuck.
 */
#include "game/room/ChickenPet.hpp"

#include "support/LevelFakes.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

using namespace game;

namespace {

// The shipped chicken rig, without the animations named in `drop`.
std::shared_ptr<const engine::RigData> chickenRig(const std::vector<std::string>& drop = {}) {
    std::ifstream file(HF_SOURCE_DIR "/assets/Rigs/chicken.json");
    std::stringstream text;
    text << file.rdbuf();
    auto json = nlohmann::json::parse(text.str());
    // Erasing a name the rig does not have changes nothing, so a misspelt one would leave the rig
    // complete.
    for (const auto& name : drop) json["animations"].erase(name);
    auto rig = engine::RigData::parse(json.dump(), "chicken");
    return rig ? std::make_shared<const engine::RigData>(std::move(*rig)) : nullptr;
}

struct Pet : test::LevelRig {
    // Declared before pet, whose constructor is handed a shared pointer to this player.
    engine::RigPlayer& rig;
    ChickenPet& pet;

    explicit Pet(const std::vector<std::string>& drop = {})
        : rig(scene.root().addChild("chicken").addComponent<engine::RigPlayer>()),
          pet(rig.node().addComponent<ChickenPet>(
              controller, std::static_pointer_cast<engine::RigPlayer>(rig.shared_from_this()))) {
        rig.setRig(chickenRig(drop));
    }
    // The animation on track 0 at each of these seconds from now.
    std::vector<std::string> animationsAt(const std::vector<float>& times) {
        std::vector<std::string> seen;
        float now = 0;
        for (float t : times) {
            // The times count from the call, so only the difference to the previous one is run:
            // 0.1 s first, then 4 s for 4.1.
            run(t - now);
            now = t;
            seen.push_back(rig.currentAnimation(0));
        }
        return seen;
    }
};

using Names = std::vector<std::string>;

} // namespace

TEST(ChickenPet, IdlesTwiceThenAlternatesItsThirdAnimation) {
    Pet p;
    // Sampled 0.1 s after each multiple of four seconds, just past a possible change. Two rounds
    // of idle-1 come before each idle-2 or idle-3.
    EXPECT_EQ(p.animationsAt({0.1f, 4.1f, 8.1f, 12.1f, 16.1f, 20.1f, 24.1f}),
              (Names{"idle-1", "idle-1", "idle-2", "idle-1", "idle-1", "idle-3", "idle-1"}));
}

TEST(ChickenPet, TapsJumpInTurnAndTapsDuringAJumpAreIgnored) {
    Pet p;
    p.run(0.1f);
    Names jumps;
    for (int tap = 0; tap < 4; ++tap) {
        p.pet.ChickenReaction();
        EXPECT_FALSE(p.pet.idling());
        jumps.push_back(p.rig.currentAnimation(0));
        p.run(1);
        // One second in, the jump is still playing; the four seconds that follow are enough for it
        // to end.
        p.pet.ChickenReaction(); // ignored
        EXPECT_EQ(p.rig.currentAnimation(0), jumps.back());
        p.run(4);
        EXPECT_FALSE(p.pet.reacting());
        EXPECT_TRUE(p.pet.idling());
        EXPECT_EQ(p.rig.currentAnimation(0), "idle-1");
    }
    EXPECT_EQ(jumps, (Names{"jump-1", "jump-2", "jump-3", "jump-1"}));
    EXPECT_FALSE(p.pet.chickenReactionAnotB) << "the second round of jumps uses the other sounds";
}

TEST(ChickenPet, ARigWithoutAnAnimationSkipsItAndTheRoomGoesOn) {
    Pet p({"idle-2", "jump-1"});
    test::LogCapture log;
    // idle-2 would be due at about 8 s. Track 0 stays on idle-1 and the loop ends with a single
    // error.
    EXPECT_EQ(p.animationsAt({0.1f, 4.1f, 8.1f}), (Names{"idle-1", "idle-1", "idle-1"}));
    EXPECT_FALSE(p.pet.idling()) << "the idle loop stopped at the missing animation";
    EXPECT_EQ(log.errors.size(), 1u);

    p.pet.ChickenReaction();
    EXPECT_TRUE(p.pet.reacting());
    p.run(4.1f);
    EXPECT_EQ(log.errors.size(), 2u);
    EXPECT_TRUE(p.pet.idling()) << "after the skipped jump the idle loop starts again";
    // The skipped jump still used up its turn in the cycle.
    EXPECT_EQ(p.pet.chickenReactionCounter, 1);
}
