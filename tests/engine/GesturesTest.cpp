/*
 * Checks the swipes and pinches that Input recognises from pointer events. The tests inject
 * presses, moves and lifts by pointer id, and InputFixture::frame dispatches them before it steps
 * the scene, so results are read only after a frame. A completed swipe reaches a listener tied to
 * a component, while the pinch is a state read again after each frame.
 */
#include "InputFixture.hpp"

#include <gtest/gtest.h>

#include <optional>

using namespace testing_input;

namespace {

struct SwipeOwner : Component {};

struct SwipeCase {
    const char* name;
    Vec2 from, to;
    int frames;           // frames of 0.1 s between down and up
    bool secondFinger;    // a second finger touches meanwhile
    float viewportScale;  // window size over the reference size
    bool reported;
};

class Swipes : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(Swipes, ReportStartToEndDeltaOfCompletedOneFingerSwipes) {
    const SwipeCase& c = GetParam();
    InputFixture t;
    // Positions are window pixels, so the limit of 120 units scales with the window: 60 pixels at
    // 0.5, where 70 suffice, and 240 at 2, where 200 do not.
    t.scene.setViewport(kReferenceSize * c.viewportScale);
    auto& owner = t.scene.root().addComponent<SwipeOwner>();
    std::vector<Swipe> swipes;
    t.input.swipes().addListener(owner, [&](const Swipe& s) { swipes.push_back(s); });

    t.input.pointerDown(1, c.from);
    // Dispatches the press at time 0. With the loop's frames - 1 further steps the lift is
    // dispatched after 0.1 s times frames: 3 give 0.3 s, and 11 give 1.1 s, past the limit.
    t.frame(0.1f);
    if (c.secondFinger) t.input.pointerDown(2, c.from);
    for (int i = 1; i < c.frames; ++i) {
        // Stops short of the end point, since i stays below frames; the last stretch arrives only
        // with the lift, so the delta must include the lift's position.
        t.input.pointerMove(1, lerp(c.from, c.to, float(i) / c.frames));
        t.frame(0.1f);
    }
    t.input.pointerUp(1, c.to);
    t.frame(0.1f);

    // Asserts, because swipes[0] below must not be read from an empty vector.
    ASSERT_EQ(swipes.size(), c.reported ? 1u : 0u);
    if (c.reported) {
        EXPECT_EQ(swipes[0].delta, c.to - c.from);
        EXPECT_EQ(swipes[0].start, c.from);
        EXPECT_NEAR(swipes[0].duration, 0.1f * c.frames, 1e-4);
    }
}

// Minimum distance 120 reference units, at most 1 s.
const SwipeCase kSwipeCases[] = {
    {"left", {1000, 500}, {700, 510}, 3, false, 1, true},
    {"right diagonal", {700, 500}, {900, 700}, 2, false, 1, true},
    {"vertical still reported", {700, 800}, {700, 300}, 2, false, 1, true},
    {"just long enough", {500, 500}, {620, 500}, 2, false, 1, true},
    {"too short", {500, 500}, {619, 500}, 2, false, 1, false},
    {"too slow", {1000, 500}, {500, 500}, 11, false, 1, false},
    {"two fingers", {1000, 500}, {500, 500}, 3, true, 1, false},
    {"small window needs fewer pixels", {500, 500}, {570, 500}, 2, false, 0.5f, true},
    {"big window needs more pixels", {500, 500}, {700, 500}, 2, false, 2, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, Swipes, ::testing::ValuesIn(kSwipeCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

} // namespace

TEST(Swipes, ListenerEndsWithItsOwnerAndMouseSwipesCount) {
    InputFixture t;
    Node& owner = t.scene.root().addChild("owner");
    int count = 0;
    t.input.swipes().addListener(owner.addComponent<SwipeOwner>(), [&](const Swipe&) { ++count; });
    auto swipe = [&] {
        // The whole swipe is injected before one dispatch, so press and lift share a frame and it
        // must still count.
        t.input.pointerDown(0, {1000, 500});
        t.input.pointerMove(0, {800, 500});
        t.input.pointerUp(0, {600, 500});
        t.frame();
    };
    swipe();
    EXPECT_EQ(count, 1);
    owner.destroy();
    t.frame();
    swipe();
    EXPECT_EQ(count, 1);
}

TEST(Pinch, ScaleAndCentreOfTwoFingers) {
    InputFixture t;
    // Bound once and read after every frame, so pinch() must hand out the object that is updated
    // in place.
    const Pinch& pinch = t.input.pinch();
    t.input.pointerDown(1, {900, 500});
    t.frame();
    EXPECT_FALSE(pinch.active);
    t.input.pointerDown(2, {1100, 500});
    t.frame();
    EXPECT_TRUE(pinch.active);
    EXPECT_FLOAT_EQ(pinch.scale, 1);
    EXPECT_EQ(pinch.centre, (Vec2{1000, 500}));

    // Apart to twice the distance over two frames, the centre moving up.
    t.input.pointerMove(1, {850, 450});
    t.input.pointerMove(2, {1150, 450});
    t.frame();
    // The fingers began 200 apart and are now 300, so 1.5. The next move, to 400, gives 2 against
    // the start but 400 / 300 for the frame.
    EXPECT_FLOAT_EQ(pinch.frameScale, 1.5f);
    t.input.pointerMove(1, {800, 400});
    t.input.pointerMove(2, {1200, 400});
    t.frame();
    EXPECT_FLOAT_EQ(pinch.scale, 2);
    EXPECT_NEAR(pinch.frameScale, 4.f / 3, 1e-5);
    EXPECT_EQ(pinch.centre, (Vec2{1000, 400}));
    t.frame();
    EXPECT_FLOAT_EQ(pinch.frameScale, 1); // no movement this frame

    // Fingers together on one point: no division by zero.
    t.input.pointerMove(1, {1000, 400});
    t.input.pointerMove(2, {1000, 400});
    t.frame();
    EXPECT_GT(pinch.scale, 0);
    EXPECT_TRUE(std::isfinite(pinch.scale));

    t.input.pointerUp(2, {1000, 400});
    t.frame();
    EXPECT_FALSE(pinch.active);
    EXPECT_FLOAT_EQ(pinch.scale, 1);
}
