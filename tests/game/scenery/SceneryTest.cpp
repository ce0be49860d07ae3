/*
 * Tests the components that move, scale, light and measure the scenery: the parallax rig with its
 * camera, target following, flicker, mist, a layer link and a frame rate counter. The parallax
 * tests share a Rig fixture that is stepped by hand with a chosen pointer, so the camera's place,
 * and from it the layers' shifts, can be worked out exactly. Other tests build a small scene, use
 * a zero-length step to start or lay out without passing time, and then advance it as needed.
 * Random draws are replaced by a fixed list where the result depends on them.
 */
#include "engine/render/Image.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Build.hpp"
#include "game/scenery/AutosizeOrthoCamera.hpp"
#include "game/scenery/ColorFlickeringAnim.hpp"
#include "game/scenery/FPSCounter.hpp"
#include "game/scenery/Follow.hpp"
#include "game/scenery/MistRise.hpp"
#include "game/scenery/ParallaxLayer.hpp"
#include "game/scenery/ParallaxerTitle.hpp"
#include "game/scenery/SceneCamera.hpp"
#include "game/scenery/UIParallaxLayerLink.hpp"
#include "game/ui/TeskText.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <numbers>

namespace {

using namespace engine::ui;
using engine::Node;
using engine::Vec2;
using game::ParallaxerTitle;
using game::ParallaxLayer;
using game::SceneCamera;

TEST(ParallaxLayer, NamesItsNodeAfterItsStrength) {
    struct Case {
        float strength;
        const char* name;
    };
    // Names carry a sign and at most two decimals, with at least one kept: 0.123 gives "+0.12" and
    // 1 gives "+1.0". The sign is decided after rounding, so -0.001 becomes "0.0".
    const Case cases[] = {{0.5f, "+0.5"}, {-1.25f, "-1.25"}, {0, "0.0"}, {1, "+1.0"}, {-0.9f, "-0.9"},
                          {0.123f, "+0.12"}, {-0.001f, "0.0"}, {2.5f, "+2.5"}};
    for (const Case& c : cases) EXPECT_EQ(ParallaxLayer::StrengthName(c.strength), c.name) << c.strength;

    engine::Scene scene;
    ParallaxLayer& layer = scene.root().addChild("layer").addComponent<ParallaxLayer>(0.4f);
    EXPECT_EQ(layer.node().name(), "Parallax +0.4");
    // Setting the strength renames the node as well, so the name can't fall behind the value.
    layer.ParallaxStrength(-1.25f);
    EXPECT_EQ(layer.node().name(), "Parallax -1.25");
    EXPECT_FLOAT_EQ(layer.ParallaxStrength(), -1.25f);
}

// A rig of layers under a camera, stepped by hand with a pointer.
struct Rig {
    // Owns the nodes and components that the pointers below refer to, so those are valid as long
    // as the rig lives.
    engine::Scene scene;
    SceneCamera* camera = nullptr;
    ParallaxerTitle* rig = nullptr;
    std::vector<Node*> layers;

    explicit Rig(std::initializer_list<float> strengths) {
        scene.setViewport({1920, 1080});
        build(scene.root(), "camera").with<SceneCamera>().bind(camera);
        build(scene.root(), "rig").stretch().with<ParallaxerTitle>().bind(rig);
        build(rig->node(), "notALayer"); // children without a layer are left alone
        // Anchoring at the centre makes a layer's anchoredPosition its offset from the middle,
        // which the tests compare directly.
        for (float s : strengths) layers.push_back(&build(rig->node(), "layer").anchor(Center).with<ParallaxLayer>(s).node());
        // Set before the first scene step, so the frame doesn't advance the sway and a test's
        // first Step starts from 0.
        rig->UpdateManually = true; // stepped by Step only
        scene.step(0);
        rig->camera = camera;
    }
};

TEST(ParallaxerTitle, LeansAgainstThePointerAndShiftsEachLayerByItsStrength) {
    const Vec2 screen{1920, 1080};
    struct Case {
        const char* where;
        Vec2 pointer; // pixels from the top-left
        float targetX, targetY;
    };
    // The target runs against the pointer, up to 20 units sideways and 5 vertically at the edges.
    // Beyond the window it is clamped: {-40, -300} gives the same 20 and 5 as the top left corner.
    const Case cases[] = {
        {"middle", {960, 540}, 0, 0},       {"right edge", {1920, 540}, -20, 0}, {"left edge", {0, 540}, 20, 0},
        {"past the right", {5000, 540}, -20, 0}, {"top", {960, 0}, 0, 5},   {"bottom", {960, 1080}, 0, -5},
        {"above the window", {-40, -300}, 20, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Rig r{0.5f, -1.f};
        r.rig->Step(0.1f, c.pointer, screen);
        EXPECT_FLOAT_EQ(r.rig->targetCursorOffsetX, c.targetX);
        EXPECT_FLOAT_EQ(r.rig->targetCursorOffsetY, c.targetY);
        // One tenth of a second closes 15 % of the way.
        EXPECT_NEAR(r.rig->cursorOffsetX, c.targetX * 0.15f, 1e-5);
        EXPECT_NEAR(r.rig->cursorOffsetY, c.targetY * 0.15f, 1e-5);
        // The camera sits at the screen's middle plus sway plus cursor offset. After 0.1 s the
        // sway angle is 0.02; with the pointer at the right edge x is 960 + 0.24 - 3 = 957.24.
        const float camX = 960 + 12 * std::sin(0.02f) + c.targetX * 0.15f;
        const float camY = 540 + 4 * std::sin(0.02f) + c.targetY * 0.15f;
        EXPECT_NEAR(r.camera->localPosition.x, camX, 1e-3);
        EXPECT_NEAR(r.camera->localPosition.y, camY, 1e-3);
        const float strengths[] = {0.5f, -1.f};
        for (size_t i = 0; i < 2; ++i) {
            const engine::RectTransform& rect = r.layers[i]->rect();
            // A layer moves by the camera's distance from the middle times its strength. At camera
            // x 957.24, strength 0.5 gives 2.76 * 0.5 = 1.38 and strength -1 gives -2.76.
            const float x = (960 - camX) * strengths[i];
            EXPECT_NEAR(rect.anchoredPosition.x, x, 1e-3);
            EXPECT_NEAR(rect.anchoredPosition.y, (540 - camY) * strengths[i], 1e-3);
            // The scale comes from the sideways shift alone and is the same on both axes: a shift
            // of 1.38 gives 0.99862.
            EXPECT_NEAR(rect.scale.x, 1 - x / 1000, 1e-6);
            EXPECT_FLOAT_EQ(rect.scale.y, rect.scale.x);
        }
    }
}

TEST(ParallaxerTitle, SwaysAlongAShortDiagonalWithThePointerInTheMiddle) {
    Rig r{1.f};
    const float dt = 1.f / 120;
    float widest = 0;
    // The angle grows by 0.2 per second, so 40 s would reach 8, past a full turn of about 6.28.
    // That makes the run cover the wrap checked below.
    for (int i = 0; i < 120 * 40; ++i) { // longer than one cycle of 31.4 s
        r.rig->Step(dt, {960, 540}, {1920, 1080});
        const float dx = r.camera->localPosition.x - 960, dy = r.camera->localPosition.y - 540;
        ASSERT_LE(std::fabs(dx), 12 + 1e-3);
        // Dividing by the widths, 12 and 4, leaves the two sines. They agree when both angles
        // advance together, which keeps the path on a straight diagonal.
        ASSERT_NEAR(dx / 12, dy / 4, 1e-4) << "both sways in step";
        ASSERT_LE(r.rig->swayX, 2 * std::numbers::pi_v<float>);
        widest = std::max(widest, std::fabs(dx));
    }
    EXPECT_GT(widest, 11.9f) << "the sway reaches its width";
    EXPECT_FLOAT_EQ(r.rig->swayX, r.rig->swayY);

    r.rig->animOffsetX = 30;
    // A step of zero time leaves the sway where it is, so the difference comes from the
    // animation's offset.
    r.rig->Step(0, {960, 540}, {1920, 1080});
    EXPECT_NEAR(r.camera->localPosition.x, 960 + 12 * std::sin(r.rig->swayX) + 30, 1e-3) << "the animation's offset adds";
}

TEST(ParallaxerTitle, OneDirectionalLayersMoveAlikeAndAStrengthKeysOneLayer) {
    Rig r{0.5f, -0.5f};
    r.rig->OneDirectionalOnly = true;
    r.rig->GlobalStrength = 2;
    r.rig->Step(0.5f, {1700, 100}, {1920, 1080});
    const Vec2 a = r.layers[0]->rect().anchoredPosition, b = r.layers[1]->rect().anchoredPosition;
    EXPECT_EQ(a, b);
    // In this mode both signs act as the negative strength, so 0.5 and -0.5 move as -0.5, here
    // doubled by GlobalStrength.
    EXPECT_NEAR(a.x, 2 * (960 - r.camera->localPosition.x) * -0.5f, 1e-3);

    test::LogCapture log;
    Rig twice{0.3f, 0.3f};
    // Layers are keyed by strength. The first of two equal ones keeps the entry; the second is
    // reported and isn't moved by the rig.
    EXPECT_EQ(twice.rig->layers.size(), 1u);
    EXPECT_TRUE(log.has("two layers of strength 0.3"));
    twice.rig->Step(1, {0, 0}, {1920, 1080});
    EXPECT_EQ(twice.layers[1]->rect().anchoredPosition, Vec2{}) << "the second one stays still";
    EXPECT_NE(twice.layers[0]->rect().anchoredPosition, Vec2{});
}

TEST(ParallaxerTitle, RunsByItselfUnlessUpdatedManually) {
    Rig r{0.5f};
    r.rig->UpdateManually = false;
    r.scene.step(0.5f);
    // Half a second at 0.2 per second.
    EXPECT_FLOAT_EQ(r.rig->swayX, 0.1f) << "stepped by the frame";
    EXPECT_FLOAT_EQ(r.rig->targetCursorOffsetX, 0) << "no pointer: as if in the middle";
    r.rig->UpdateManually = true;
    r.scene.step(0.5f);
    EXPECT_FLOAT_EQ(r.rig->swayX, 0.1f);
    // Takes no time argument and reuses the last frame's 0.5 s, so the angle grows by another 0.1
    // although the scene hasn't stepped again.
    r.rig->ManualUpdate();
    EXPECT_FLOAT_EQ(r.rig->swayX, 0.2f) << "the last frame's time";
}

TEST(AutosizeOrthoCamera, KeepsTheReferenceWidthDownToAFloorPastTwoPointFourToOne) {
    struct Case {
        Vec2 screen;
        float halfHeight;
    };
    // Keeping the width of 1920 means a half height of 960 divided by the aspect ratio: 1024x768
    // gives 960 / 1.333 = 720. At 2.4 to 1 this reaches 400, the floor, so 3840x1080 stays at 400
    // instead of dropping to 270.
    const Case cases[] = {{{1920, 1080}, 540}, {{1024, 768}, 720},  {{2560, 1080}, 405},
                          {{3440, 1440}, 401.86f}, {{3840, 1080}, 400}, {{2340, 1080}, 443.077f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(game::AutosizeOrthoCamera::HalfHeight(c.screen, {1920, 1080}), c.halfHeight, 0.01) << c.screen.x << "x" << c.screen.y;
    }

    engine::Scene scene;
    scene.setViewport({2560, 1080});
    Node& view = build(scene.root(), "view").anchor(Center).size(1920, 1080);
    SceneCamera* camera = nullptr;
    // The view is assigned while the camera is being built, so it is there when the first step
    // applies the size.
    build(scene.root(), "camera").with<SceneCamera>([&](SceneCamera& c) { c.view = view; }).with<game::AutosizeOrthoCamera>().bind(camera);
    scene.step(0);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 405);
    // 540 / 405 is 1.333, which stretches the 1920 units of the view to the 2560 pixels of the
    // screen.
    EXPECT_NEAR(view.rect().scale.x, 540.f / 405, 1e-5) << "the world grows to the screen's width";
    EXPECT_EQ(view.rect().anchoredPosition, Vec2{});
    camera->localPosition.x += 10;
    scene.step(0);
    // The camera's move is scaled like the world: 10 units to the right shift the view by 13.33 to
    // the left.
    EXPECT_NEAR(view.rect().anchoredPosition.x, -10 * 540.f / 405, 1e-3) << "the world moves against the camera";
}

TEST(Follow, PutsTheNodeWhereTheTargetIs) {
    engine::Scene scene;
    scene.setViewport({1920, 1080});
    Node& layer = build(scene.root(), "layer").anchor(Center).size(2040, 1140).scale(1.2f);
    // The spot and the chicken have different parents, anchors and scales, so copying
    // anchoredPosition would put the chicken in the wrong place.
    Node& spot = build(layer, "spot").anchor(BottomRight).at(-520, 200).size(0, 0);
    Node& chicken = build(scene.root(), "chicken").anchor(BottomLeft).size(200, 200);
    game::Follow& follow = chicken.addComponent<game::Follow>();
    scene.step(0);
    EXPECT_EQ(chicken.rect().anchoredPosition, Vec2{}) << "no target, no move";

    follow.target = spot;
    for (Vec2 layerAt : {Vec2{0, 0}, Vec2{-35, 12}}) {
        layer.rect().anchoredPosition = layerAt;
        scene.step(0);
        scene.step(0); // the target's new place is laid out, then followed
        // Compares the two origins in world space, the one frame of reference both nodes share.
        const Vec2 want = spot.world().apply({0, 0}), got = chicken.world().apply({0, 0});
        EXPECT_NEAR(got.x, want.x, 1e-3);
        EXPECT_NEAR(got.y, want.y, 1e-3);
    }
}

TEST(ColorFlickeringAnim, JumpsToANewFactorOfTheStartOpacityAfterEachPeriod) {
    engine::Scene scene;
    engine::Image& light = scene.root().addChild("light").addComponent<engine::Image>();
    // The alpha of 0.8 is the base that the flicker factors multiply, so the light never gets
    // brighter than it started in these cases.
    light.color = {1, 0.9f, 0.5f, 0.8f};
    auto& flicker = light.node().addComponent<game::ColorFlickeringAnim>();
    std::deque<float> draws{0.2f /* phase */, 0.0f, 1.0f, 0.5f};
    // Replaced before the first step, so the phase is drawn from the list too. The list must hold
    // a value for every draw, since front() on an empty deque is undefined.
    flicker.random = [&] {
        float r = draws.front();
        draws.pop_front();
        return r;
    };
    scene.step(0);
    struct Case {
        float time, alpha;
    };
    // A draw r gives the factor (1 - r) * 0.25 + 0.75, which lies between 0.75 and 1. The draw 1.0
    // gives 0.75 at 0.95 s, and 0.5 gives 0.875 at 1.5 s.
    const Case cases[] = {
        {0.0f, 0},           // before the first change the factor is 0: dark
        {0.4f, 0.8f * 1.0f}, // 0.4 + phase 0.2 passed 0.5: factor (1 - 0) * 0.25 + 0.75
        {0.8f, 0.8f * 1.0f}, // held
        {0.95f, 0.8f * 0.75f},
        {1.5f, 0.8f * 0.875f},
    };
    for (const Case& c : cases) {
        flicker.Flicker(c.time);
        EXPECT_NEAR(light.color.a, c.alpha, 1e-5) << c.time;
        EXPECT_FLOAT_EQ(light.color.g, 0.9f) << "only the opacity flickers";
    }
    // An empty list shows that the phase and the three changes used one draw apiece, and that the
    // held sample used none.
    EXPECT_TRUE(draws.empty());
}

TEST(MistRise, RisesOnceAfterItsDelay) {
    engine::Scene scene;
    Node& mist = build(scene.root(), "mist").at(0, -90);
    mist.addComponent<game::MistRise>();
    struct Case {
        float until, y;
    };
    // In-quad: half the time, a quarter of the way.
    const Case cases[] = {{3.9f, -90}, {6, -90 + 25}, {8.1f, 10}, {20, 10}};
    float t = 0;
    for (const Case& c : cases) {
        // The small margin keeps the rounding error of the summed steps from adding an extra one.
        while (t < c.until - 1e-4f) {
            scene.step(0.01f);
            t += 0.01f;
        }
        // At 6 s the mist rises at about 25 units per second, or 0.25 per step, so the tolerance
        // covers a timing error of two steps.
        EXPECT_NEAR(mist.rect().anchoredPosition.y, c.y, 0.6f) << c.until;
    }
}

TEST(UIParallaxLayerLink, KeepsItsRestPlacePlusTheOffsetAndFollowsVerticalMoves) {
    engine::Scene scene;
    Node& logo = build(scene.root(), "logo").at(90, -60);
    auto& link = logo.addComponent<game::UIParallaxLayerLink>();
    // The rest place is taken when the component is added, so the node must be positioned before
    // that.
    EXPECT_EQ(link.origin.x, 90);
    link.animOffset = 8;
    scene.step(0);
    // The sideways place is worked out from the origin on each step, 90 + 8, so the offset doesn't
    // pile up.
    EXPECT_EQ(logo.rect().anchoredPosition, (Vec2{98, -60}));
    logo.rect().anchoredPosition = {400, -200}; // someone moves it
    scene.step(0);
    EXPECT_EQ(logo.rect().anchoredPosition, (Vec2{98, -200})) << "the vertical move stays, the sideways one does not";
    // The vertical move is taken into the origin, which makes -200 the new rest height.
    EXPECT_EQ(link.origin.y, -200);
    EXPECT_EQ(link.delta.z, 0);
}

TEST(FPSCounter, CountsTheRateItsExtremesAndAHalvingAverage) {
    engine::Scene scene;
    game::FPSCounter& counter = scene.root().addChild("fps").addComponent<game::FPSCounter>();
    struct Case {
        float dt;
        int fps, lastFps, minFps, maxFps, avgFps;
    };
    // The rows share one counter and depend on their order. In the last, 0.3 s gives 3.33, cut to
    // 3, and the average becomes (3 + 137) / 2 = 70.
    const Case cases[] = {
        {1.f / 100, 100, 0, 100, 100, 0},  // no average before a second frame
        {1.f / 50, 50, 100, 50, 100, 75},   // the last rate seeds the average
        {1.f / 200, 200, 50, 50, 200, 137}, // (200 + 75) / 2, truncated
        {0.3f, 3, 200, 3, 200, 70},
    };
    for (const Case& c : cases) {
        counter.Count(c.dt);
        EXPECT_EQ(counter.fps, c.fps) << c.dt;
        EXPECT_EQ(counter.lastFps, c.lastFps) << c.dt;
        EXPECT_EQ(counter.minFps, c.minFps) << c.dt;
        EXPECT_EQ(counter.maxFps, c.maxFps) << c.dt;
        EXPECT_EQ(counter.avgFps, c.avgFps) << c.dt;
    }
    EXPECT_NEAR(counter.frameMs, 300, 1e-3);

    auto& text = scene.root().addChild("text").addComponent<game::TeskText>();
    // Gives the template eight values up front, matching the eight that Report fills in.
    text.SetAll(game::FPSCounter::kTemplate, std::vector<std::string>(8, ""));
    counter.text = text;
    counter.droppedFrames = 4;
    counter.Report();
    // Values are passed as text, starting with the average and ending with the dropped frames; the
    // frame time is written with two decimals.
    EXPECT_EQ(text.GetTemplateValues(), (std::vector<std::string>{"70", "3", "200", "3", "0", "0", "300.00", "4"}));
}

} // namespace
