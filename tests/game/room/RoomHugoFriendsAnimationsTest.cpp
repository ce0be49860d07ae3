/*
 * Runs the friends component in a bare scene and checks restart timing, visibility per stage, the
 * beam's opacity and the shake. The Friends fixture wires a RoomLayers, the friend and light rigs
 * and the beam image together, so a test picks a stage and then advances time with run(). Since
 * the scene moves in fixed steps, results are read back from node positions, colours and animation
 * names at step boundaries. The shake depends on the scene's own clock, so its expected values are
 * computed from scene.time().
 */
#include "game/room/RoomHugoFriendsAnimations.hpp"

#include "engine/render/Image.hpp"
#include "engine/scene/Scene.hpp"
#include "game/room/RoomLayers.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;

namespace {

constexpr float kStep = 1.f / 120;

std::shared_ptr<const engine::RigData> shippedRig(const char* name) {
    return engine::RigData::load(engine::Resources({HF_SOURCE_DIR "/assets"}), name);
}

// The friends with the shipped rigs, the UV lamp's carrier and the room light, at Hugo's kindness
// stage `stage` (1 to 3; 0: none shown).
struct Friends {
    // The scene and the room come before the two references because members initialise in
    // declaration order, and both initialisers add nodes to the scene, the first also passing the
    // room on.
    engine::Scene scene;
    RoomLayers room;
    RoomHugoFriendsAnimations& pals;
    engine::RigPlayer& light;
    engine::Image* beam = nullptr;

    explicit Friends(int stage)
        : pals(scene.root().addChild("friends").addComponent<RoomHugoFriendsAnimations>(room)),
          light(scene.root().addChild("light").addComponent<engine::RigPlayer>()) {
        // Group 3 holds the kindness stages. Stage 0 skips the call, which leaves the room at its
        // reset look, with no friend out.
        if (stage > 0) room.EnableHugoLayer(3, stage);
        light.setRig(shippedRig("room-light"));
        pals.lightAnimation = light;
        for (int i = 0; i < 3; ++i) {
            engine::Node& f = pals.node().addChild("friend-" + std::to_string(i + 1));
            f.rect().anchoredPosition = {100.f * float(i), 10};
            auto& player = f.addComponent<engine::RigPlayer>();
            player.setRig(shippedRig(("friend-" + std::to_string(i + 1)).c_str()));
            pals.friends[i] = player;
        }
        engine::Node& carrier = pals.node().addChild("uvCarrier");
        carrier.rect().anchoredPosition = {-200, 40};
        beam = &carrier.addChild("uvLight").addComponent<engine::Image>("Images/little human/room/uv-light");
        beam->color = {1, 1, 1, 0};
        pals.uvCarrier = carrier;
        // Comes last, once the stage, rigs and friends are set, so that the component applies the
        // stage to complete data.
        pals.UpdateActiveHugoLayer();
    }
    // Adding 0.5 before the cast rounds to the nearest whole step, so a quotient such as 35.9999
    // for 0.3 s still gives 36 steps. A run of 0 takes none.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) scene.step(kStep);
    }
    // Figures 0 to 2 are the friends and 3 is the lamp's carrier, so a loop can treat the four
    // alike.
    engine::Vec2 position(int figure) {
        engine::Node* n = figure < 3 ? &pals.friends[figure]->node() : pals.uvCarrier.get();
        return n->rect().anchoredPosition;
    }
};

TEST(RoomHugoFriendsAnimations, EachFriendRestartsAfterARandomPauseWithinItsRange) {
    Friends f(3);
    f.pals.min01Delay = 1.5f;
    f.pals.max01Delay = 3;
    f.run(0);
    // Friend 1's "animation" (0.9 s) restarts at every pause's end: its starts are the pauses.
    std::vector<double> starts;
    // Starting from true makes the first play count as a start, since a start is recorded on the
    // change from complete to not complete.
    bool wasComplete = true;
    for (int i = 0; i < 120 * 40; ++i) {
        f.scene.step(kStep);
        const bool complete = f.pals.friends[0]->isComplete(0);
        if (wasComplete && !complete) starts.push_back(f.scene.time());
        wasComplete = complete;
    }
    // Forty seconds hold thirteen pauses of the longest length, 3 s, so thirteen starts are due
    // however the random draws fall.
    ASSERT_GE(starts.size(), 13u);
    std::vector<double> pauses;
    for (size_t i = 1; i < starts.size(); ++i) pauses.push_back(starts[i] - starts[i - 1]);
    // A start is noticed at the end of a step, so a measured pause may be off by one step either
    // way.
    for (double p : pauses) {
        EXPECT_GE(p, 1.5 - kStep);
        EXPECT_LE(p, 3 + kStep);
    }
    EXPECT_GT(*std::max_element(pauses.begin(), pauses.end()) - *std::min_element(pauses.begin(), pauses.end()), 0.5)
        << "the pauses vary";
    EXPECT_EQ(f.pals.friends[0]->currentAnimation(0), "animation");
    EXPECT_EQ(f.pals.friends[1]->currentAnimation(0), "idle");
    EXPECT_EQ(f.pals.friends[2]->currentAnimation(0), "animation");
}

TEST(RoomHugoFriendsAnimations, OnlyTheFriendsOfTheStagePlay) {
    for (int stage = 0; stage <= 3; ++stage) {
        Friends f(stage);
        f.run(0.5f);
        for (int i = 0; i < 3; ++i) {
            // Friends come out in order: at stage 2, indices 0 and 1 play, while index 2 is
            // inactive and has no current animation.
            const bool plays = i < stage;
            EXPECT_EQ(f.pals.friends[i]->node().activeSelf(), plays) << stage << " " << i;
            EXPECT_EQ(f.pals.friends[i]->currentAnimation(0).empty(), !plays) << stage << " " << i;
        }
    }
}

TEST(RoomHugoFriendsAnimations, TheUvBeamFollowsTheLightsSlot) {
    Friends f(1);
    f.run(0.1f);
    // Played once from its beginning, so the times in the table count from here.
    f.light.setAnimation(0, "light-1", false);
    // light-1's "UV-light" slot: off, on from 0.1 s, off from 0.18, on from 0.32, off from 0.4.
    const std::pair<float, float> alphaAt[] = {{0.05f, 0}, {0.15f, 1}, {0.25f, 0}, {0.35f, 1}, {0.6f, 0}};
    float now = 0;
    for (auto [t, alpha] : alphaAt) {
        // Advances by the difference to the previous sample, for example 12 steps from 0.05 to
        // 0.15. The samples keep clear of the switching times, so rounding by a step can't change
        // the result.
        f.run(t - now);
        now = t;
        EXPECT_FLOAT_EQ(f.beam->color.a, alpha) << t;
        EXPECT_EQ(f.beam->color.r, 1);
    }
    f.light.setAnimation(0, "light-1", false);
    // At 0.15 s the slot is on. The next 0.1 s passes its switch-off at 0.18, yet the hidden beam
    // has to keep its alpha of 1.
    f.run(0.15f);
    f.beam->node().setActive(false);
    f.run(0.1f);
    EXPECT_FLOAT_EQ(f.beam->color.a, 1) << "a hidden beam is left as it was";
}

TEST(RoomHugoFriendsAnimations, TheShakeTremblesThePlayingFriendsAndTheCarrierAndEndsAtRest) {
    Friends f(2);
    // Scales the tiny shake values up to visible moves: the x amplitude 0.25 * 0.012 = 0.003
    // becomes 6 units, and y becomes 5.
    f.pals.shakePosM = 2000;
    f.run(0.1f);
    engine::Vec2 rest[4];
    for (int i = 0; i < 4; ++i) rest[i] = f.position(i);
    f.pals.StartShakeUV();
    f.run(0.3f);
    const double t = f.scene.time();
    // The phase comes from the scene's total time, not from the moment the shake started, so the
    // 0.1 s run beforehand counts too.
    const engine::Vec2 expected{float(std::sin(50 * t) * 0.25 * 0.012), float(std::cos(1000 * t) * 0.25 * 0.01)};
    EXPECT_NEAR(f.pals.shakeValues.x, expected.x, 1e-6);
    EXPECT_NEAR(f.pals.shakeValues.y, expected.y, 1e-6);
    for (int i : {0, 1, 3}) {
        EXPECT_NEAR(f.position(i).x, rest[i].x + expected.x * 2000, 1e-3) << i;
        EXPECT_NEAR(f.position(i).y, rest[i].y + expected.y * 2000, 1e-3) << i;
    }
    EXPECT_EQ(f.position(2), rest[2]) << "the third friend is not out at this stage";
    f.pals.StopShakeUV();
    f.run(0.1f);
    // Compared exactly, not with a tolerance: stopping must put back the stored rest places,
    // leaving no drift behind.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.position(i), rest[i]) << i;
    EXPECT_EQ(f.pals.shakeValues, engine::Vec2{});
}

} // namespace
