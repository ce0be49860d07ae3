#include "InputFixture.hpp"

#include "engine/scene/RectMask.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/VerticalLayout.hpp"

#include <gtest/gtest.h>

using namespace testing_input;

namespace {

// A 400 x 300 viewport at the centre of the screen and content 1200 tall pinned to its top.
struct ScrollFixture : InputFixture {
    Node& viewport = box(scene.root(), "viewport", {0, 0}, {400, 300});
    Node& content = viewport.addChild("content");
    ScrollView& view = viewport.addComponent<ScrollView>();
    Vec2 centre = px(0, 0);

    explicit ScrollFixture(ScrollView::Ends ends = ScrollView::Ends::Elastic, float height = 1200) {
        viewport.addComponent<RectMask>();
        content.rect().anchorMin = {0, 1};
        content.rect().anchorMax = {1, 1};
        content.rect().pivot = {0.5f, 1};
        content.rect().sizeDelta = {0, height};
        view.content = content;
        view.ends = ends;
        scene.layout();
    }
    float y() const { return content.rect().anchoredPosition.y; }
    // Presses at the centre, moves past the drag threshold, then by `dy` pixels (y down) in steps.
    void dragBy(float dy, int steps = 1, bool release = true) {
        input.pointerDown(0, centre);
        input.pointerMove(0, centre + Vec2{0, dy > 0 ? 20.f : -20.f});
        frame();
        for (int i = 1; i <= steps; ++i) {
            input.pointerMove(0, centre + Vec2{0, (dy > 0 ? 20.f : -20.f) + dy * float(i) / steps});
            frame();
        }
        if (release) {
            input.pointerUp(0, input.position(0));
            frame();
        }
    }
    void settle(float seconds = 3) {
        for (float t = 0; t < seconds; t += 1.f / 60) frame();
    }
};

} // namespace

TEST(ScrollView, NormalizedPositionIsOneAtTheTopAndClampedWhenSet) {
    struct Case {
        float set, expectedY, expectedPosition;
    };
    for (Case c : {Case{0, 900, 0}, Case{0.5f, 450, 0.5f}, Case{1, 0, 1}, Case{2, 0, 1}, Case{-1, 900, 0}}) {
        ScrollFixture t;
        EXPECT_FLOAT_EQ(t.view.normalizedPosition(), 1);
        t.view.setNormalizedPosition(c.set);
        EXPECT_NEAR(t.y(), c.expectedY, 1e-3) << c.set;
        t.frame();
        EXPECT_NEAR(t.view.normalizedPosition(), c.expectedPosition, 1e-4) << c.set;
    }
    // Content that fits has nowhere to go.
    ScrollFixture small(ScrollView::Ends::Elastic, 200);
    small.view.setNormalizedPosition(0);
    EXPECT_FLOAT_EQ(small.y(), 0);
    EXPECT_FLOAT_EQ(small.view.normalizedPosition(), 1);
}

TEST(ScrollView, WheelStepsStopAtTheEnds) {
    ScrollFixture t;
    t.input.pointerMove(0, t.centre);
    t.input.wheel({0, 1}); // up at the top: nothing
    t.frame();
    EXPECT_FLOAT_EQ(t.y(), 0);
    t.input.wheel({0, -2});
    t.frame();
    EXPECT_FLOAT_EQ(t.y(), 2 * t.view.wheelStep);
    for (int i = 0; i < 30; ++i) t.input.wheel({0, -1});
    t.frame();
    EXPECT_FLOAT_EQ(t.y(), 900);
    EXPECT_FLOAT_EQ(t.view.normalizedPosition(), 0);
}

TEST(ScrollView, DragMovesTheContentWithThePointer) {
    ScrollFixture t(ScrollView::Ends::Clamped);
    t.view.inertia = false;
    t.dragBy(-200, 4); // finger up: content up
    EXPECT_NEAR(t.y(), 200, 1e-3);
    t.dragBy(-5000, 2);
    EXPECT_NEAR(t.y(), 900, 1e-3);
    t.dragBy(300, 1);
    EXPECT_NEAR(t.y(), 600, 1e-3);
}

TEST(ScrollView, ClampedEndsHoldElasticEndsStretchAndSpringBack) {
    ScrollFixture clamped(ScrollView::Ends::Clamped);
    clamped.dragBy(150, 3, false); // pull down past the top
    EXPECT_FLOAT_EQ(clamped.y(), 0);

    ScrollFixture elastic;
    elastic.dragBy(150, 3, false);
    float stretched = elastic.y();
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -150); // less than the pointer moved
    elastic.input.pointerUp(0, elastic.input.position(0));
    elastic.settle();
    EXPECT_NEAR(elastic.y(), 0, 0.5f);
}

TEST(ScrollView, InertiaGlidesOnAndSlowsDown) {
    ScrollFixture t;
    t.dragBy(-240, 4); // 60 pixels a frame
    float released = t.y();
    float speed = t.view.velocity();
    EXPECT_GT(speed, 0);
    t.frame();
    EXPECT_GT(t.y(), released);
    EXPECT_LT(t.view.velocity(), speed);
    t.settle(10);
    EXPECT_FLOAT_EQ(t.view.velocity(), 0);
    EXPECT_GE(t.y(), released);
    EXPECT_LE(t.y(), 900.5f);

    ScrollFixture still;
    still.view.inertia = false;
    still.dragBy(-240, 4);
    float at = still.y();
    still.settle(1);
    EXPECT_FLOAT_EQ(still.y(), at);
}

TEST(ScrollView, SwitchedOffItIgnoresDragsAndWheel) {
    ScrollFixture t;
    t.view.setEnabled(false);
    t.view.onBeginDrag(PointerEvent{}); // a forwarded drag as well
    t.dragBy(-200, 2);
    t.input.wheel({0, -3});
    t.frame();
    EXPECT_FLOAT_EQ(t.y(), 0);
    t.view.setEnabled(true);
    t.dragBy(-200, 2);
    EXPECT_GT(t.y(), 0);
}

TEST(ScrollView, ControlsInsideLetDragsThroughOrHandThemOn) {
    ScrollFixture t;
    t.view.inertia = false;
    auto& list = t.content.addComponent<VerticalLayout>();
    (void)list;
    Node& button = t.content.addChild("button");
    button.addComponent<LayoutElement>().preferredHeight = 300;
    int clicks = 0;
    button.addComponent<PointerCallbacks>().click = [&](const PointerEvent&) { ++clicks; };
    Node& entry = t.content.addChild("entry");
    entry.addComponent<LayoutElement>().preferredHeight = 300;
    // A palette entry that takes drags itself and passes them on to the view.
    int ownDrags = 0;
    auto& handOn = entry.addComponent<PointerCallbacks>();
    handOn.beginDrag = [&](const PointerEvent& e) { t.view.onBeginDrag(e); };
    handOn.drag = [&](const PointerEvent& e) {
        ++ownDrags;
        t.view.onDrag(e);
    };
    handOn.endDrag = [&](const PointerEvent& e) { t.view.onEndDrag(e); };
    t.frame();

    t.dragBy(-100, 2); // starts on the button
    EXPECT_NEAR(t.y(), 100, 1e-3);
    EXPECT_EQ(clicks, 0);
    t.input.pointerDown(0, t.centre);
    t.input.pointerUp(0, t.centre);
    t.frame();
    EXPECT_EQ(clicks, 1);

    t.view.setNormalizedPosition(0.5f); // the entry under the centre now
    t.frame();
    t.dragBy(-100, 2);
    EXPECT_GT(ownDrags, 0);
    EXPECT_NEAR(t.view.normalizedPosition(), 1 - (450.f + 100) / 900, 1e-3);
}

TEST(ScrollView, ContentSizedByItsListAndAScrollBarThatFollowsAndDrives) {
    InputFixture t;
    Node& viewport = box(t.scene.root(), "viewport", {0, 0}, {400, 300});
    ScrollView& view = addScrollList(viewport);
    view.ends = ScrollView::Ends::Clamped;
    Node& content = *view.content;
    EXPECT_TRUE(viewport.getComponent<RectMask>());
    for (int i = 0; i < 6; ++i) content.addChild("row" + std::to_string(i)).addComponent<LayoutElement>().preferredHeight = 100;
    t.scene.layout();
    // Fitted before it is measured: the bottom of a 600 tall list.
    view.setNormalizedPosition(0);
    EXPECT_NEAR(content.rect().anchoredPosition.y, 300, 1e-3);
    t.frame();
    Vec2 corners[4];
    content.child(5)->worldCorners(corners);
    EXPECT_NEAR(corners[0].y, px(0, -150).y, 1e-3); // the last row's bottom on the viewport's bottom

    Node& track = box(t.scene.root(), "track", {220, 0}, {20, 300});
    Node& handle = track.addChild("handle");
    auto& bar = track.addComponent<ScrollBar>();
    bar.handle = handle;
    view.setScrollBar(&bar);
    t.frame();
    EXPECT_FLOAT_EQ(bar.size(), 0.5f);
    EXPECT_FLOAT_EQ(bar.position(), 0);
    EXPECT_FLOAT_EQ(handle.rect().anchorMax.y, 0.5f);

    // Dragging the handle from the bottom to the top of the track scrolls to the top.
    t.input.pointerDown(0, px(220, -100));
    t.input.pointerMove(0, px(220, -60));
    t.input.pointerMove(0, px(220, 200));
    t.input.pointerUp(0, px(220, 200));
    t.frame();
    EXPECT_FLOAT_EQ(view.normalizedPosition(), 1);
    EXPECT_FLOAT_EQ(handle.rect().anchorMin.y, 0.5f);
}

TEST(ScrollView, ReportsEachFrameThePositionMovedAndHidesTheBarWhenAllFits) {
    ScrollFixture t;
    std::vector<float> reported;
    t.view.moved = [&](float position) { reported.push_back(position); };
    t.frame();
    EXPECT_TRUE(reported.empty());
    t.content.rect().anchoredPosition.y = 450; // a tween would do this
    t.frame();
    t.frame();
    EXPECT_EQ(reported, std::vector<float>{0.5f});
    t.input.pointerMove(0, t.centre);
    t.input.wheel({0, -1});
    t.input.wheel({0, -1});
    t.frame();
    ASSERT_EQ(reported.size(), 2u); // two steps, one frame
    EXPECT_NEAR(reported[1], 1 - (450 + 2 * t.view.wheelStep) / 900, 1e-5);

    Node& track = box(t.scene.root(), "track", {220, 0}, {20, 300});
    auto& bar = track.addComponent<ScrollBar>();
    t.view.hideScrollBarWhenContentFits = true;
    t.view.setScrollBar(&bar);
    EXPECT_TRUE(track.activeSelf());
    t.content.rect().sizeDelta.y = 250;
    t.frame();
    EXPECT_FALSE(track.activeSelf());
}

TEST(ScrollView, KeysScrollByStepsAndPagesAndStopAtTheEnds) {
    // The viewport is 300 tall and the content 1200, so the content moves between 0 and 900.
    struct Case {
        float startY;
        SDL_Keycode key;
        bool used;
        float expectedY;
    };
    const Case cases[] = {
        {0, SDLK_DOWN, true, 120},   {300, SDLK_UP, true, 180},    {60, SDLK_UP, true, 0},
        {0, SDLK_PAGEDOWN, true, 270}, {500, SDLK_PAGEUP, true, 230}, {800, SDLK_PAGEDOWN, true, 900},
        {400, SDLK_HOME, true, 0},   {400, SDLK_END, true, 900},   {400, SDLK_a, false, 400},
    };
    for (const Case& c : cases) {
        ScrollFixture t(ScrollView::Ends::Clamped);
        t.content.rect().anchoredPosition.y = c.startY;
        EXPECT_EQ(t.view.scrollByKey(c.key), c.used) << SDL_GetKeyName(c.key);
        EXPECT_FLOAT_EQ(t.y(), c.expectedY) << SDL_GetKeyName(c.key) << " from " << c.startY;
    }
    ScrollFixture off;
    off.view.setEnabled(false);
    EXPECT_FALSE(off.view.scrollByKey(SDLK_DOWN)) << "a view switched off does not scroll";
    EXPECT_FLOAT_EQ(off.y(), 0);
}

TEST(ScrollView, ScrollIntoViewMovesTheLeastThatShowsTheChild) {
    // Children 100 tall hang from the content's top at the given depth; the view shows 300.
    struct Case {
        float startY, depth, height, expectedY;
    };
    const Case cases[] = {
        {0, 600, 100, 400},   // below: its bottom comes to the view's bottom
        {500, 100, 100, 100}, // above: its top comes to the view's top
        {200, 300, 100, 200}, // already in view: nothing moves
        {0, 1150, 100, 900},  // past the end: as far as the content goes
        {0, 400, 500, 400},   // taller than the view: its top shows
    };
    for (const Case& c : cases) {
        ScrollFixture t(ScrollView::Ends::Clamped);
        Node& child = t.content.addChild("child");
        child.rect().anchorMin = child.rect().anchorMax = {0.5f, 1};
        child.rect().pivot = {0.5f, 1};
        child.rect().anchoredPosition = {0, -c.depth};
        child.rect().sizeDelta = {100, c.height};
        t.content.rect().anchoredPosition.y = c.startY;
        t.scene.layout();
        t.view.scrollIntoView(child);
        EXPECT_FLOAT_EQ(t.y(), c.expectedY) << "depth " << c.depth << " from " << c.startY;
    }
}
