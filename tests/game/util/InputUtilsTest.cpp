/*
 * Drives the static input lock in InputUtils against a real Input and Scene. LockInput records the
 * lock, and the next OnFrame carries it to the Input. An unlock then switches delivery back on at
 * once. This state is static and outlives a test, so the tests end by unlocking and clearing the
 * registered pointer while their Input still exists.
 */
#include "game/util/InputUtils.hpp"

#include "engine/input/PointerHandler.hpp"
#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>

#include <memory>

using game::InputUtils;

namespace {
struct InputUtilsFixture : ::testing::Test {
    engine::Scene scene;
    engine::Input input;

    void SetUp() override { InputUtils::SetEventSystem(&input); }
    // The unlock needs the Input still registered. The members are destroyed after TearDown, so
    // the static pointer is cleared before the Input goes.
    void TearDown() override {
        InputUtils::UnlockInput();
        InputUtils::SetEventSystem(nullptr);
    }
    // OnFrame runs before dispatch, so a lock taken since the last frame already holds back this
    // frame's events.
    void frame() {
        InputUtils::OnFrame();
        input.dispatch(scene);
        scene.step(1.f / 120.f);
    }
};
} // namespace

TEST_F(InputUtilsFixture, LockSwitchesDeliveryOffAFrameLaterAndUnlockForcesFiveBlockedAnswers) {
    InputUtils::LockInput();
    EXPECT_TRUE(InputUtils::InputLocked());
    EXPECT_FALSE(input.locked()) << "delivery goes off only one frame later";
    frame();
    EXPECT_TRUE(input.locked());
    EXPECT_TRUE(InputUtils::BlockedByUI());

    // Locks are not counted: one unlock undoes both calls.
    InputUtils::LockInput(); // twice
    InputUtils::UnlockInput(); // once
    EXPECT_FALSE(InputUtils::InputLocked());
    EXPECT_FALSE(input.locked());
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(InputUtils::BlockedByUI()) << i;
    EXPECT_FALSE(InputUtils::BlockedByUI()) << "nothing under the pointer";
}

TEST_F(InputUtilsFixture, PointerOverAControlBlocks) {
    auto& button = scene.root().addChild("button");
    button.rect().sizeDelta = {200, 200};
    button.addComponent<engine::HitBlocker>();
    scene.layout();
    // The button covers x 860 to 1060 and y 440 to 640, so this point hits it and (10, 10) misses.
    input.pointerMove(0, {960, 540});
    frame();
    EXPECT_TRUE(InputUtils::BlockedByUI());
    input.pointerMove(0, {10, 10});
    frame();
    EXPECT_FALSE(InputUtils::BlockedByUI());
}

TEST(InputUtilsFirstLock, UnlockBeforeAnyEventSystemWasRememberedDoesNothing) {
    engine::Input input;
    InputUtils::SetEventSystem(&input);
    InputUtils::LockInput();
    InputUtils::UnlockInput(); // same frame as the very first lock
    EXPECT_TRUE(InputUtils::InputLocked());
    // The lock survived the unlock above, because only this call carries it to the Input.
    InputUtils::OnFrame();
    EXPECT_TRUE(input.locked());
    InputUtils::UnlockInput();
    EXPECT_FALSE(InputUtils::InputLocked());
    EXPECT_FALSE(input.locked());
    InputUtils::SetEventSystem(nullptr);
}

TEST(InputUtilsAttach, TheScenesFramesSwitchDeliveryOffAndTheUnlockBackOn) {
    engine::Scene scene;
    engine::Input input;
    InputUtils::Attach(scene, input);
    InputUtils::LockInput();
    // The test does not call OnFrame: Attach makes the scene's own step do it.
    scene.step(1.f / 120.f);
    EXPECT_TRUE(input.locked());
    InputUtils::UnlockInput();
    EXPECT_FALSE(InputUtils::InputLocked());
    EXPECT_FALSE(input.locked());
    InputUtils::SetEventSystem(nullptr);
}

// A game built after another, whose screen transition was still locking the input when it went.
TEST(InputUtilsAttach, ANewAppStartsUnlockedAndNeverTouchesTheInputOfTheOneBefore) {
    engine::Scene first;
    auto gone = std::make_unique<engine::Input>();
    InputUtils::Attach(first, *gone);
    InputUtils::LockInput();
    first.step(1.f / 120.f);
    ASSERT_TRUE(gone->locked());
    gone.reset();

    engine::Scene second;
    engine::Input input;
    InputUtils::Attach(second, input);
    // Attach must drop the old lock as well as the old pointer, or the next unlock would use a
    // destroyed Input.
    EXPECT_FALSE(InputUtils::InputLocked());
    InputUtils::UnlockInput(); // would reach the freed input
    InputUtils::LockInput();
    second.step(1.f / 120.f);
    EXPECT_TRUE(input.locked());
    InputUtils::UnlockInput();
    EXPECT_FALSE(input.locked());
    InputUtils::SetEventSystem(nullptr);
}
