/*
 * Checks easing curves and the tweens that change node rects, group alpha and drawable colours
 * over time. A tween is started by a tween:: function, set up by chained calls and then moved on
 * by scene.step, or ended early with kill or complete. The registry behind scene.tweens() finds
 * running tweens by the object they belong to or by an id. Expected values follow from counting
 * fixed steps, mostly with linear easing so that half the frames mean half the way.
 */
#include "engine/motion/Tweens.hpp"
#include "engine/render/Graphic.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// A duration times 120 gives its frame count: 0.05 s is 6 frames, 0.1 s is 12 and 0.5 s is 60.
// Changing the step means changing the counts in the tests.
constexpr float kStep = 1.f / 120.f;

struct TweenFixture : ::testing::Test {
    Scene scene;
    Node& node = scene.root().addChild("n");
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.step(kStep);
    }
};
} // namespace

TEST(Ease, CurvesHitTheirEndsAndKnownMidpoints) {
    struct Case { Ease ease; float mid; };
    const Case cases[] = {{Ease::Linear, 0.5f},    {Ease::InQuad, 0.25f},    {Ease::OutQuad, 0.75f},
                          {Ease::InOutQuad, 0.5f}, {Ease::InOutCubic, 0.5f}, {Ease::InCubic, 0.125f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(applyEase(c.ease, 0), 0);
        EXPECT_FLOAT_EQ(applyEase(c.ease, 1), 1);
        EXPECT_FLOAT_EQ(applyEase(c.ease, 0.5f), c.mid);
    }
    // The midpoint 0.5 is shared with Linear and InOutQuad, so a second point tells them apart: 4
    // * 0.25^3 = 0.0625, where those two give 0.25 and 0.125.
    EXPECT_FLOAT_EQ(applyEase(Ease::InOutCubic, 0.25f), 0.0625f);
}

TEST_F(TweenFixture, CompletesOnTimeWithEndValueAndCallback) {
    int completed = 0;
    tween::anchoredPosition(node, {100, -50}, 0.5f).ease(Ease::Linear).onComplete([&] { ++completed; });
    frames(30);
    EXPECT_NEAR(node.rect().anchoredPosition.x, 50, 1e-3);
    EXPECT_TRUE(scene.tweens().isRunning(&node));
    frames(30);
    EXPECT_EQ(node.rect().anchoredPosition, (Vec2{100, -50}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(scene.tweens().isRunning(&node));
}

TEST_F(TweenFixture, DelayCapturesTheStartValueWhenItEnds) {
    tween::anchoredX(node, 10, 0.1f).delay(0.1f).ease(Ease::Linear);
    frames(6);
    node.rect().anchoredPosition.x = 5; // moved by someone else during the delay
    // Six frames finish the delay and six cover half of the 12-frame tween: 5 + (10 - 5) / 2 =
    // 7.5. A start value taken before the delay would give 5 instead.
    frames(6 + 6);
    EXPECT_NEAR(node.rect().anchoredPosition.x, 7.5f, 1e-3);
    frames(6);
    EXPECT_FLOAT_EQ(node.rect().anchoredPosition.x, 10);
}

TEST_F(TweenFixture, YoyoLoopsEndWhereTheEvenCountSays) {
    struct Case { int loops; float end; };
    for (auto c : {Case{2, 1.f}, Case{3, 2.f}}) {
        node.rect().scale = {1, 1};
        int done = 0;
        tween::scale(node, {2, 2}, 0.1f).loops(c.loops, LoopType::Yoyo).ease(Ease::Linear).onComplete([&] { ++done; });
        frames(15); // a quarter of the way back in the second loop
        EXPECT_NEAR(node.rect().scale.x, 1.75f, 1e-3);
        // Runs out the rest: 24 - 15 = 9 frames for two loops, which end back at 1, and 36 - 15 =
        // 21 for three, which end at 2.
        frames(12 * c.loops - 15);
        EXPECT_FLOAT_EQ(node.rect().scale.x, c.end) << c.loops;
        EXPECT_EQ(done, 1);
    }
}

TEST_F(TweenFixture, EndlessRestartLoopsNeverComplete) {
    int done = 0;
    tween::rotation(node, 90, 0.1f).loops(-1).ease(Ease::Linear).onComplete([&] { ++done; });
    frames(6 + 24);
    EXPECT_NEAR(node.rect().rotation, 45, 1e-3);
    EXPECT_TRUE(scene.tweens().isRunning(&node));
    EXPECT_EQ(done, 0);
}

TEST_F(TweenFixture, KillStopsInPlaceAndCompleteJumpsToTheEnd) {
    int done = 0;
    tween::anchoredY(node, 100, 1).ease(Ease::Linear).onComplete([&] { ++done; });
    frames(12);
    scene.tweens().kill(&node);
    float stoppedAt = node.rect().anchoredPosition.y;
    frames(12);
    EXPECT_FLOAT_EQ(node.rect().anchoredPosition.y, stoppedAt);
    EXPECT_EQ(done, 0);

    tween::anchoredY(node, 200, 1).onComplete([&] { ++done; });
    frames(1);
    scene.tweens().complete(&node);
    EXPECT_FLOAT_EQ(node.rect().anchoredPosition.y, 200);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(scene.tweens().isRunning(&node));
}

TEST_F(TweenFixture, IdGroupsTweensOfDifferentTargetsAndCompletionMayChain) {
    Node& other = scene.root().addChild("other");
    int screen = 0;
    tween::anchoredX(node, 10, 1).id(&screen);
    // The chained tween carries no id, so after complete(&screen) it is found under its target but
    // no longer under the id.
    tween::anchoredX(other, 10, 1).id(&screen).onComplete([&] { tween::anchoredX(other, 20, 0.1f); });
    EXPECT_TRUE(scene.tweens().isRunning(&screen));
    scene.tweens().complete(&screen);
    EXPECT_FALSE(scene.tweens().isRunning(&screen));
    EXPECT_TRUE(scene.tweens().isRunning(&other)) << "the chained tween survives";
    frames(12);
    EXPECT_FLOAT_EQ(other.rect().anchoredPosition.x, 20);
}

// A completion action that kills every tween while the tick still walks them (a screen closing).
TEST_F(TweenFixture, CompletionMayKillEveryTweenMidTick) {
    Node& other = scene.root().addChild("other");
    tween::anchoredX(node, 10, 0.05f).onComplete([&] { scene.tweens().killAll(); });
    tween::anchoredX(other, 10, 1).ease(Ease::Linear);
    frames(6);
    EXPECT_EQ(scene.tweens().runningCount(), 0u);
    float stopped = other.rect().anchoredPosition.x;
    EXPECT_GT(stopped, 0);
    frames(6);
    EXPECT_EQ(other.rect().anchoredPosition.x, stopped);
    tween::anchoredX(other, 20, 0.05f);
    frames(6);
    EXPECT_FLOAT_EQ(other.rect().anchoredPosition.x, 20) << "tweens started later still run";
}

TEST_F(TweenFixture, DiesWithItsTargetAndRedirectsFromTheCurrentValue) {
    Node& doomed = scene.root().addChild("doomed");
    tween::anchoredX(doomed, 10, 1);
    doomed.destroy();
    frames(2);
    EXPECT_EQ(scene.tweens().runningCount(), 0u);

    auto& group = node.addComponent<Group>();
    auto fade = tween::fade(group, 0, 0.2f).ease(Ease::Linear);
    frames(12);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-3);
    // Starts a fresh run from the current 0.5 with the full 24 frames ahead, so 12 frames later
    // alpha is 0.5 + 0.5 / 2 = 0.75, and it takes 12 more to reach 1.
    fade.changeEndValue(1.f);
    frames(12);
    EXPECT_NEAR(group.alpha, 0.75f, 1e-3);
    frames(12);
    EXPECT_FLOAT_EQ(group.alpha, 1);
}

TEST_F(TweenFixture, PunchAndShakeReturnToTheStartValue) {
    node.rect().scale = {1, 1};
    tween::punchScale(node, {1, 1}, 0.5f, 1, 1);
    frames(15);
    EXPECT_GT(node.rect().scale.x, 1.2f) << "the punch swings out";
    frames(60);
    EXPECT_EQ(node.rect().scale, (Vec2{1, 1}));

    tween::shakeScale(node, 0.5f, 0.1f, 10, 10, true);
    bool moved = false;
    // A shake can cross its start value on a given frame, so each frame is looked at: at least one
    // must differ from 1, and none may stray further than the 0.1 passed in.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        moved = moved || node.rect().scale.x != 1.f;
        EXPECT_LE(std::abs(node.rect().scale.x - 1), 0.1f + 1e-4);
    }
    EXPECT_TRUE(moved);
    frames(60);
    EXPECT_EQ(node.rect().scale, (Vec2{1, 1}));
}

TEST_F(TweenFixture, ColourTweensBelongToTheirDrawable) {
    struct Swatch : Graphic {
        void draw(DrawContext&) override {}
    };
    auto& swatch = node.addComponent<Swatch>();
    swatch.color = {0, 0, 0, 0};
    tween::color(swatch, {1, 0.5f, 0, 1}, 0.2f).ease(Ease::Linear);
    frames(12);
    EXPECT_NEAR(swatch.color.r, 0.5f, 1e-3);
    EXPECT_NEAR(swatch.color.g, 0.25f, 1e-3);
    EXPECT_NEAR(swatch.color.a, 0.5f, 1e-3);
    // The tween is found under the component itself, so destroying the swatch alone ends it while
    // the node lives on.
    EXPECT_TRUE(scene.tweens().isRunning(&swatch));
    swatch.destroy();
    frames(1);
    EXPECT_FALSE(scene.tweens().isRunning(&swatch));
}
