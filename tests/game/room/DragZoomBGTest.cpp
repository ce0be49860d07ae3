/*
 * Drives the zoomable room picture with taps, pinches and the wheel, and steps a scene frame by
 * frame to watch the results. A lone tap shakes the room once its waiting time is over, while two
 * quick taps switch the zoom. Zooming scales the picture, limits how far it can be dragged, and
 * holds back the laptop button and the exit beside it. RoomView builds that scene; its frame() is
 * the one place where input is dispatched and time advances, so a test has to run frames before it
 * sees an effect that takes time.
 */
#include "game/room/DragZoomBG.hpp"

#include "engine/effects/CameraEffect.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/Group.hpp"
#include "game/room/PinchZoom.hpp"
#include "game/room/RoomHugoFriendsAnimations.hpp"
#include "game/ui/TeskButton.hpp"
#include "support/LevelFakes.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

using namespace game;
using engine::effects::CameraEffect;

namespace {

constexpr engine::Vec2 kRest = DragZoomBG::kRestPosition;

// The room's picture as the room builds it: resting at x 512 in a 1440 x 1080 frame, its lower-bound
// marker 1254 below it, the camera effect over it, the room light and the friends, the laptop
// button, the exit container and the laptop glow beside it.
struct RoomView : test::LevelRig {
    // Declared before view, since uiFor passes its address into the view's constructor.
    engine::Input input;
    engine::Node& picture;
    PinchZoom& pinch;
    DragZoomBG& view;
    TeskButton& laptop;
    engine::Node& exit;
    engine::Node& glow;
    RoomHugoFriendsAnimations& friends;
    engine::RigPlayer& light;
    // These are references to components owned by the scene, initialised in the order of
    // declaration: the picture has to come before the components and children added to it.
    CameraEffect& camera;
    // Shakes begun so far.
    int shakes = 0;

    static UiContext uiFor(TitleController& c, engine::Input& input) {
        UiContext ui;
        // A pointer rather than a copy, so settings that a test changes after construction reach
        // the context as well.
        ui.settings = &c.NewSettings;
        ui.input = &input;
        return ui;
    }

    explicit RoomView(bool withLight = true, bool withEffect = true, const char* reduceFlicker = nullptr)
        : picture(scene.root().addChild("zoomFrame").addChild("zoomBG")), pinch(picture.addComponent<PinchZoom>()),
          view(picture.addComponent<DragZoomBG>(controller, uiFor(controller, input))),
          laptop(scene.root().addChild("laptop").addComponent<TeskButton>()), exit(scene.root().addChild("exit")),
          glow(scene.root().addChild("laptopGlow")),
          friends(picture.addChild("friends").addComponent<RoomHugoFriendsAnimations>(level.room)),
          light(picture.addChild("light").addComponent<engine::RigPlayer>()),
          camera(scene.root().addChild("camera").addComponent<CameraEffect>()) {
        // Null leaves the setting as the controller has it, which the shake test uses as its case
        // without a value.
        if (reduceFlicker) controller.NewSettings["reduce_flicker"] = reduceFlicker;
        light.setRig(engine::RigData::load(engine::Resources({HF_SOURCE_DIR "/assets"}), "room-light"));
        // Left unset when not wanted, although the component itself exists; the tests can then
        // still check that the light or the effect stayed untouched.
        if (withLight) view.lightAnimation = light;
        if (withEffect) view.cameraEffect = camera;
        view.friends = friends;
        scene.setViewport({1920, 1080});
        // This shift is the exact opposite of the picture's resting x. The child is picked by its
        // place under the root, so a node added before it would make this line move another one.
        scene.root().child(1)->rect().anchoredPosition = {-kRest.x, 0};
        picture.rect().sizeDelta = {1440, 1080};
        picture.rect().anchoredPosition = kRest;
        engine::Node& marker = picture.addChild("lowerBound");
        marker.rect().anchoredPosition = {0, -1254};
        view.lowerBoundMarker = marker;
        laptop.node().rect().anchoredPosition = {850, 0}; // beside the room, as in the game
        view.pinch = pinch;
        view.laptopButton = laptop;
        view.exitButtonContainer = exit;
        view.laptopGlow = glow;
        // One frame once the references are set, so that tests begin with a view that has already
        // started, for instance with the camera effect reset.
        frame();
    }

    // Input goes first so that the step already sees it. A shake is counted when the flag goes
    // from off to on across one frame; a test that ran the scene in another way would miss it in
    // the count.
    void frame() {
        const bool wasShaking = view.cameraShakeOn;
        input.dispatch(scene);
        scene.step(kStep);
        if (view.cameraShakeOn && !wasShaking) ++shakes;
    }
    // The camera effect's four parameters.
    std::vector<float> effect() const {
        return {camera.get(CameraEffect::kChromAberrAmount), camera.get(CameraEffect::kGlitchAmount),
                camera.get(CameraEffect::kFlickerAlpha), camera.get(CameraEffect::kShakeUvSpeed)};
    }
    void run(float seconds) {
        // Rounds to the nearest number of steps, as a plain cast could lose a frame when the
        // division ends just under a whole number.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) frame();
    }
    float scale() const { return picture.rect().scale.x; }
    engine::Vec2 position() const { return picture.rect().anchoredPosition; }
    // Both the button's own state and the groups above it can hold input back, so both are asked.
    bool laptopTakesInput() const { return laptop.IsInteractable() && engine::Group::effectiveBlocksHits(laptop.node()); }
    // Two fingers about the window's centre, `from` apart, spread to `to` apart over half a second.
    void pinchFingers(float from, float to) {
        const engine::Vec2 c{960, 540};
        // Fingers already down are left where they are, which lets a test put them down itself and
        // then continue with the same touch.
        if (!input.isPressed(1)) {
            input.pointerDown(1, {c.x - from / 2, c.y});
            input.pointerDown(2, {c.x + from / 2, c.y});
            frame();
        }
        // Moved in 60 small steps with a frame after each, so the view sees a gradual gesture and
        // not one jump.
        for (int i = 1; i <= 60; ++i) {
            const float d = from + (to - from) * float(i) / 60;
            input.pointerMove(1, {c.x - d / 2, c.y});
            input.pointerMove(2, {c.x + d / 2, c.y});
            frame();
        }
        run(1); // the picture catches up with the fingers
    }
    // Half a second afterwards lets the view settle before the state is compared.
    void liftFingers() {
        input.pointerUp(1, {0, 0});
        input.pointerUp(2, {0, 0});
        run(0.5f);
    }
};

TEST(DragZoomBG, TapTiming) {
    struct Case {
        const char* name;
        bool startZoomed;
        std::vector<float> taps; // seconds after the first
        bool zoomedAfter;
        float clickedAfterLastTap;
        bool shakingAtLastTap;
        int shakes;
    };
    // The shake lasts a second: the new first tap's window closes while it runs, so no second one.
    const Case cases[] = {
        {"two taps 0.4 s apart zoom in", false, {0, 0.4f}, true, 0, false, 0},
        {"two taps 0.6 s apart: a shake after the first window, the second a new first tap", false, {0, 0.6f}, false, 1,
         true, 1},
        {"a single tap shakes the room after its window", false, {0}, false, 1, false, 1},
        {"a single tap while zoomed does nothing", true, {0}, true, 1, false, 0},
        {"two quick taps while zoomed zoom out", true, {0, 0.3f}, false, 0, false, 0},
    };
    for (const Case& k : cases) {
        RoomView r;
        if (k.startZoomed) {
            r.view.ZoomInOut();
            // A second of frames, so the zoom is finished before the first tap.
            r.run(1);
        }
        float now = 0;
        for (float t : k.taps) {
            r.run(t - now);
            now = t;
            // Looked at before the tap is made: in the 0.6 s case the first tap's shake is already
            // running when the second arrives.
            EXPECT_EQ(r.view.cameraShakeOn, k.shakingAtLastTap && t == k.taps.back()) << k.name << " at " << t;
            r.view.Tap();
        }
        EXPECT_EQ(r.view.clicked, k.clickedAfterLastTap) << k.name;
        r.run(1);
        EXPECT_EQ(r.view.clicked, 0) << k.name << ": the window closes";
        EXPECT_EQ(r.view.zoomIn, k.zoomedAfter) << k.name;
        EXPECT_FLOAT_EQ(r.scale(), k.zoomedAfter ? 1.5f : 1.f) << k.name;
        EXPECT_FLOAT_EQ(r.view.currentZoom, r.scale()) << k.name;
        EXPECT_EQ(r.laptopTakesInput(), !k.zoomedAfter) << k.name;
        EXPECT_EQ(r.exit.activeSelf(), !k.zoomedAfter) << k.name;
        // Two more seconds give a late or repeated shake time to begin before the total is
        // compared.
        r.run(2);
        EXPECT_EQ(r.shakes, k.shakes) << k.name;
    }
}

TEST(DragZoomBG, TheShakeAndItsReducedForm) {
    struct Case {
        const char* setting; // "reduce_flicker", none: missing
        std::vector<float> during;
        const char* light;
        bool sways;
    };
    // Strength 2: colour copies 0.08, glitch 0.8, flicker 1.862, shake speed 20.
    const Case cases[] = {
        {"false", {0.08f, 0.8f, 1.862f, 20}, "light-1", false},
        {nullptr, {0.08f, 0.8f, 1.862f, 20}, "light-1", false},
        {"true", {0, 0, 1, 0}, "", true},
    };
    for (const Case& k : cases) {
        const std::string name = k.setting ? k.setting : "missing";
        RoomView r(true, true, k.setting);
        EXPECT_EQ(r.effect(), (std::vector<float>{0, 0, 1, 0})) << name << ": reset at start";
        r.view.Tap();
        // Just past the waiting time of a single tap, so the shake has only begun.
        r.run(0.55f);
        ASSERT_TRUE(r.view.cameraShakeOn) << name;
        bool moved = false;
        for (int i = 0; i < 60; ++i) {
            r.frame();
            // Remembers a movement in any of the 60 frames, because a swaying picture can be back
            // at rest in the one frame sampled.
            moved = moved || r.position() != kRest;
        }
        const std::vector<float> during = r.effect();
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(during[i], k.during[i], 1e-4) << name << " parameter " << i;
        EXPECT_EQ(r.light.currentAnimation(0), k.light) << name;
        EXPECT_TRUE(r.friends.shaking()) << name << ": the friends tremble either way";
        EXPECT_EQ(moved, k.sways) << name;
        // The light is checked a second later than the rest, since its animation can run on after
        // the shake.
        r.run(0.6f);
        EXPECT_FALSE(r.view.cameraShakeOn) << name;
        EXPECT_FALSE(r.friends.shaking()) << name;
        EXPECT_EQ(r.effect(), (std::vector<float>{0, 0, 1, 0})) << name;
        EXPECT_EQ(r.position(), kRest) << name;
        r.run(1);
        EXPECT_EQ(r.light.currentAnimation(0), "") << name << ": the light's setup again";
        EXPECT_EQ(r.light.slotColor("glow")->a, 1) << name;
    }
}

TEST(DragZoomBG, SuccessiveShakesCycleTheLightAnimations) {
    RoomView r;
    // The third light animation is the longest to wait for here. Each round takes 0.6 plus 2.5 s,
    // so its 2.2 s are over before the next tap.
    EXPECT_FLOAT_EQ(r.view.lightAnimDuration[2], 2.2f);
    std::vector<std::string> played;
    for (int i = 0; i < 4; ++i) {
        r.view.Tap();
        r.run(0.6f);
        played.push_back(r.light.currentAnimation(0));
        r.run(2.5f); // past the longest light animation
    }
    // The fourth shake starts again with light-1, so the cycle has three entries.
    EXPECT_EQ(played, (std::vector<std::string>{"light-1", "light-2", "light-3", "light-1"}));
}

TEST(DragZoomBG, WithoutTheLightOrTheEffectATapEndsAtOnce) {
    // Exactly one of the two is left out in each pass. The one that is present must stay at rest
    // too, so a shake cannot start halfway, and the friends do not tremble.
    for (bool withLight : {false, true}) {
        RoomView r(withLight, !withLight);
        test::LogCapture log;
        r.view.Tap();
        r.run(0.6f);
        EXPECT_TRUE(log.has(withLight ? "no camera effect" : "no light animation")) << withLight;
        EXPECT_EQ(r.shakes, 0) << withLight;
        EXPECT_FALSE(r.friends.shaking()) << withLight;
        EXPECT_EQ(r.light.currentAnimation(0), "") << withLight;
        EXPECT_EQ(r.effect(), (std::vector<float>{0, 0, 1, 0})) << withLight;
    }
}

TEST(DragZoomBG, DragBoundsAtEachZoom) {
    struct Case {
        float zoom;
        float xMin, xMax, yMin, yMax;
    };
    // The vertical bounds cross below a zoom of 1.23 (the marker puts YMax at -230): the picture stays centred.
    const Case cases[] = {
        {1.5f, 256, 768, -270, 270},
        {1.4f, 307.2f, 716.8f, -170, 170},
        {1.2f, 409.6f, 614.4f, 0, 0},
        {1.f, 512, 512, 0, 0},
    };
    for (const Case& k : cases) {
        RoomView r;
        EXPECT_FLOAT_EQ(r.view.YMax, -230);
        EXPECT_FLOAT_EQ(r.view.YMin, 230);
        // Set directly, without a zoom motion, so the bounds are tested for exactly this value.
        r.view.currentZoom = k.zoom;
        // Two targets far outside opposite corners show the limits themselves. The third, 600 and
        // 100, is kept as it is at 1.5 but becomes 512 and 0 at a zoom of 1.
        const engine::Vec2 far[] = {{-5000, -5000}, {5000, 5000}, {600, 100}};
        const engine::Vec2 expected[] = {{k.xMin, k.yMin},
                                         {k.xMax, k.yMax},
                                         {std::clamp(600.f, k.xMin, k.xMax), std::clamp(100.f, k.yMin, k.yMax)}};
        for (int i = 0; i < 3; ++i) {
            r.view.updatedX = far[i].x;
            r.view.updatedY = far[i].y;
            r.view.KeepWithinBorders();
            EXPECT_NEAR(r.position().x, expected[i].x, 1e-3) << k.zoom << " case " << i;
            EXPECT_NEAR(r.position().y, expected[i].y, 1e-3) << k.zoom << " case " << i;
        }
    }
}

TEST(DragZoomBG, PinchLimitsAndTheWayBack) {
    struct Case {
        const char* name;
        float from, to;
        float zoom; // the pinch's value, 150 unzoomed
        bool zoomedAfter;
    };
    // The value is 150 divided by how far the fingers spread: 300 to 360 is 1.2 times, so 125.
    // Spreading 300 to 1200 would give 37.5 and stops at 100, a scale of 1.5; closing 600 to 100
    // would give 900 and stays at 150.
    const Case cases[] = {
        {"spread to 1.2 times", 300, 360, 125, true},
        {"spread far: stops at the deepest zoom", 300, 1200, 100, true},
        {"pinched together unzoomed: stays at 150", 600, 100, 150, false},
    };
    for (const Case& k : cases) {
        RoomView r;
        r.view.Tap();
        // The fingers land exactly where pinchFingers would put them, so the call further down
        // carries on with this touch. Done by hand, it allows a look at clicked before they move.
        r.input.pointerDown(1, {960 - k.from / 2, 540});
        r.input.pointerDown(2, {960 + k.from / 2, 540});
        r.frame();
        EXPECT_EQ(r.view.clicked, 0) << k.name << ": a pinch forgets a pending tap";
        r.pinchFingers(k.from, k.to);
        EXPECT_TRUE(r.view.zoomSwipeBlock) << k.name;
        EXPECT_FALSE(r.laptopTakesInput()) << k.name << ": held back while the fingers touch";
        EXPECT_NEAR(r.pinch.zoom(), k.zoom, 0.1) << k.name;
        EXPECT_NEAR(r.scale(), 150 / k.zoom, 1e-3) << k.name;
        r.liftFingers();
        // The block ends with the touch, and only then does the laptop depend on the zoom alone:
        // usable again if the picture is back at 150, held back otherwise.
        EXPECT_FALSE(r.view.zoomSwipeBlock) << k.name;
        EXPECT_EQ(r.view.zoomIn, k.zoomedAfter) << k.name;
        EXPECT_EQ(r.laptopTakesInput(), !k.zoomedAfter) << k.name;
    }

    RoomView r;
    // Three times the distance is more than the limit allows, so the scale is 1.5 and the
    // right-hand bound 768.
    r.pinchFingers(300, 900);
    r.liftFingers();
    r.view.updatedX = 5000;
    r.view.KeepWithinBorders();
    EXPECT_FLOAT_EQ(r.position().x, 768);
    r.pinchFingers(900, 100);
    // At a zoom of 1 the two horizontal bounds meet at 512, so the picture is pulled back from 768
    // without a further drag.
    EXPECT_FLOAT_EQ(r.position().x, 512) << "zooming out keeps the picture within the bounds";
    r.liftFingers();
    EXPECT_FALSE(r.view.zoomIn) << "pinched back to 150: unzoomed again";
    EXPECT_TRUE(r.laptopTakesInput());
    EXPECT_FLOAT_EQ(r.scale(), 1);
}

TEST(DragZoomBG, WheelStepsZoomInAndBackOut) {
    RoomView r;
    // The wheel call carries only an amount and no place, so the pointer is first put over the
    // middle of the window.
    r.input.pointerMove(0, {960, 540});
    r.input.wheel({0, 3});
    r.run(1);
    // Each step multiplies the zoom by 1.1; three make 1.331, so the value is about 112.7 and
    // still short of the limit of 100.
    EXPECT_NEAR(r.pinch.zoom(), 150 / (1.1f * 1.1f * 1.1f), 0.01);
    EXPECT_TRUE(r.view.zoomIn);
    EXPECT_FALSE(r.laptopTakesInput());
    r.view.Tap();
    r.run(1);
    EXPECT_TRUE(r.view.zoomIn) << "a single tap on a zoomed room does nothing";
    // Five steps back are two more than were made, which shows that the way out stops at a scale
    // of exactly 1.
    r.input.wheel({0, -5});
    r.run(1);
    EXPECT_FALSE(r.view.zoomIn);
    EXPECT_FLOAT_EQ(r.scale(), 1);
    EXPECT_TRUE(r.laptopTakesInput());
}

TEST(DragZoomBG, TheLaptopGlowOfTutorialStep31) {
    struct Case {
        const char* name;
        int step;
        const char* introDone;
        bool glowWhileZoomed, glowAfter;
    };
    // The glow is touched only when both conditions hold: tutorial step 31 and an intro tutorial
    // that is not yet done. The other two cases each break one of them.
    const Case cases[] = {
        {"step 31: the glow goes while zoomed and comes back", 31, "false", false, true},
        {"another step: the glow is left alone", 30, "false", true, true},
        {"the intro tutorial done: left alone", 31, "true", true, true},
    };
    for (const Case& k : cases) {
        RoomView r;
        r.controller.NewSettings["tutorials"] = "true";
        r.controller.NewSettings["intro_tut_done"] = k.introDone;
        r.controller.tutorialStep = k.step;
        // Switched on by hand, as the tutorial would have it, so that hiding and showing again can
        // be told apart from a glow that was off from the start.
        r.glow.setActive(true);
        r.view.ZoomInOut();
        // Checked without a frame in between: the glow changes within ZoomInOut itself, not when
        // the motion ends.
        EXPECT_EQ(r.glow.activeSelf(), k.glowWhileZoomed) << k.name;
        r.run(0.5f);
        r.view.ZoomInOut();
        EXPECT_EQ(r.glow.activeSelf(), k.glowAfter) << k.name;
    }
}

TEST(DragZoomBG, AZoomShowsAgainOnlyTheExitItHid) {
    // With false, the exit was hidden before the zoom and must stay hidden after it. Simply
    // showing it on the way out would bring back an exit that something else had taken away.
    for (bool shownBefore : {true, false}) {
        RoomView r;
        r.exit.setActive(shownBefore); // an ending hides it for reasons of its own
        r.view.ZoomInOut();
        EXPECT_FALSE(r.exit.activeSelf()) << shownBefore;
        r.run(0.5f);
        r.view.ZoomInOut();
        EXPECT_EQ(r.exit.activeSelf(), shownBefore);
    }
}

} // namespace
