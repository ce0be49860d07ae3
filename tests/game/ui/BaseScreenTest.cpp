/*
 * Runs the base screen on a small stage with its buttons, hint text, room and title, and checks
 * the swipe hint frame by frame. HintStage builds the nodes, wires them into the screen and moves
 * input, scene and audio on by equal steps. Its watch() turns the moving icon and the growing text
 * into a list of timed events, which expectEvents compares with the expected schedule. The tests
 * follow that schedule over a first and a second visit, then check that the hint stops when the
 * screen is left and that the buttons play their sound and start their waits.
 */
#include "UiFixture.hpp"

#include "engine/render/Panel.hpp"
#include "engine/ui/Build.hpp"
#include "game/ui/BaseScreen.hpp"
#include "game/ui/RadioButton.hpp"
#include "game/ui/ScreenContainer.hpp"
#include "game/ui/TeskButton.hpp"
#include "game/ui/TeskText.hpp"

#include <gtest/gtest.h>

using namespace testing_ui;
using engine::ui::build;

namespace {

// Frames of 0.05 s: every wait of the hint loop is a whole number of them, so each step lands on
// its exact time.
constexpr float kFrame = 0.05f;

// The UiFixture base is built first, so its scene and controller are ready when the member
// initializers and the constructor use them.
struct HintStage : UiFixture {
    Node& container = build(scene.root(), "screens").stretch().with<ScreenContainer>();
    BaseScreen* base = nullptr;
    SwitchableScreen* room = nullptr;
    TeskButton *next = nullptr, *previous = nullptr, *mirror = nullptr, *minor = nullptr, *exit = nullptr;
    RadioButton *male = nullptr, *female = nullptr;
    SwitchableScreen* title = nullptr;

    HintStage() {
        build(container, "room").stretch().with<SwitchableScreen>(UiContext::of(controller)).bind(room);
        build(container, "title").stretch().with<SwitchableScreen>(UiContext::of(controller)).bind(title);
        build(container, "base").stretch().with<BaseScreen>(UiContext::of(controller)).bind(base).children([&](Node& screen) {
            build(screen, "fingerprint").anchor(engine::ui::Center).size(120, 120).with<Panel>();
            build(screen, "hint").anchor(engine::ui::Center).size(600, 60).with<TeskText>().active(false);
            build(screen, "next").anchor(engine::ui::Right).size(120, 120).with<TeskButton>().bind(next);
            build(screen, "previous").anchor(engine::ui::Left).size(120, 120).with<TeskButton>().bind(previous);
            build(screen, "next-mirror").anchor(engine::ui::TopRight).size(120, 120).with<TeskButton>().bind(mirror);
            build(screen, "previous-minor").anchor(engine::ui::TopLeft).size(120, 120).with<TeskButton>().bind(minor);
            build(screen, "exit").anchor(engine::ui::Top).size(120, 120).with<TeskButton>().bind(exit);
            male = &RadioButton::Create(screen, "male", "Boy", "male", UiContext::of(controller));
            female = &RadioButton::Create(screen, "female", "Girl", "female", UiContext::of(controller));
        });
        // The references are set by hand after the whole tree exists, since find() can only return
        // nodes that have been built.
        Node& screen = base->node();
        base->fingerprint = *screen.find("fingerprint");
        base->fingerprintImage = screen.find("fingerprint")->getComponent<Panel>();
        base->tutorialText = screen.find("hint")->getComponent<TeskText>();
        base->nextButton = *next;
        base->previousButton = *previous;
        base->nextButtonMirror = *mirror;
        base->previousButtonMinor = *minor;
        base->exitButton = *exit;
        base->maleButton = *male;
        base->femaleButton = *female;
        base->titleScreen = *title;
        base->roomScreen = *room;
        base->fp_normal = engine::Color::rgb(0x79A3A6);
        base->fp_disabled = engine::Color::rgb(0x023738);
        base->fpg_normal = engine::Color::rgb(0xBAFBFF);
        base->fpg_highlighted = engine::Color::rgb(0xD5E26C);
        container.getComponent<ScreenContainer>()->defaultScreen = *room;
        // The first frame runs only now, with all references in place, so no component updates on
        // a half-wired screen.
        step();
    }

    // The audio device moves on by the same time as the scene, so sounds and animations stay in
    // step.
    void step() {
        input.dispatch(scene);
        scene.step(kFrame);
        device->advance(kFrame);
    }

    // Runs `seconds` from now and returns what the hint did, in order, with the time since the start:
    // "sweep" when the icon sets off, "pulse" when the hint text starts to grow.
    struct Event {
        std::string what;
        double at;
    };
    // Compares each frame with the one before. The icon's side is taken over from the current
    // state, so a sweep that began before the call is not reported again. The text counts as not
    // grown at the start, so one that is already enlarged gives a pulse in the first frame.
    std::vector<Event> watch(float seconds) {
        std::vector<Event> seen;
        const double start = scene.time();
        bool left = base->fingerprint_left;
        bool grown = false;
        // The added half rounds to the nearest frame count: 26 s make 520 frames, even if the
        // float division falls just short of that.
        for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) {
            step();
            const double now = scene.time() - start;
            if (base->fingerprint_left != left) seen.push_back({"sweep", now});
            left = base->fingerprint_left;
            // The small margin keeps rounding left over from a finished tween from counting as
            // growth.
            bool growing = base->tutorialText->node().rect().scale.x > 1.0001f;
            // A tween started in a frame moves from the next one on.
            if (growing && !grown) seen.push_back({"pulse", now - kFrame});
            grown = growing;
        }
        return seen;
    }
};

// Checks only the beginning of the list, so events after the expected ones are allowed. The size
// check leaves the function early, which keeps the loop from reading past the end of got.
void expectEvents(const std::vector<HintStage::Event>& got, const std::vector<HintStage::Event>& want, const char* what) {
    ASSERT_GE(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].what, want[i].what) << what << " #" << i;
        EXPECT_NEAR(got[i].at, want[i].at, 1e-3) << what << " #" << i << " " << want[i].what;
    }
}

} // namespace

TEST(BaseScreen, TheSwipeHintSweepsFourTimesThenPausesPulsesAndSweepsTwice) {
    HintStage s;
    s.base->Activate(false, true);
    // The loop starts with the activation (time 0): the text pulses once at 0.8, the icon sweeps
    // every 2.1 s, the fourth sweep is followed by the long pause (after the recharge at 9.15,
    // 4 s), two pulses half a second apart, and two sweeps; then the same again.
    const std::vector<HintStage::Event> want = {
        {"pulse", 0.8},   {"sweep", 1.05},  {"sweep", 3.15},  {"sweep", 5.25},  {"sweep", 7.35},
        {"pulse", 13.15}, {"pulse", 13.65}, {"sweep", 14.45}, {"sweep", 16.55}, {"pulse", 22.35},
        {"pulse", 22.85}, {"sweep", 23.65}, {"sweep", 25.75},
    };
    // 26 s reach just past the last expected sweep at 25.75.
    expectEvents(s.watch(26), want, "first run");
    EXPECT_TRUE(s.base->tutorialText->node().activeSelf());
}

TEST(BaseScreen, LeavingResetsTheHintAndTheNextVisitStartsWithOneSweepLess) {
    HintStage s;
    s.base->Activate(false, true);
    // Stops in the middle of the loop, after the sweeps at 1.05 and 3.15, so there is a moved icon
    // and a running routine to reset.
    s.watch(4);
    s.base->SwipeToNextScreen(true);
    EXPECT_FALSE(s.base->activatedInspectorInfo);
    EXPECT_TRUE(s.room->activatedInspectorInfo);
    EXPECT_FALSE(s.base->isRunning(s.base->hintLoop));
    EXPECT_FALSE(s.base->tutorialText->node().activeSelf());
    EXPECT_EQ(s.base->fingerprint->rect().anchoredPosition, (engine::Vec2{-650, -40}));
    EXPECT_EQ(s.base->fingerprint->rect().scale, (engine::Vec2{1, 1}));
    EXPECT_EQ(s.base->fingerprintImage->color, s.base->fp_normal);
    // This limit survives the reset and shortens the next visit: with 2, the icon sweeps three
    // times before the long pause, as listed below.
    EXPECT_EQ(s.base->fp_repeat_max, 2);
    // Nothing moves any more.
    EXPECT_TRUE(s.watch(3).empty());

    s.base->Activate(false, false);
    // The pause now follows the third sweep, so the double pulse comes at 5.25 + 5.8 = 11.05.
    const std::vector<HintStage::Event> want = {
        {"pulse", 0.8}, {"sweep", 1.05}, {"sweep", 3.15}, {"sweep", 5.25}, {"pulse", 11.05}, {"pulse", 11.55},
    };
    expectEvents(s.watch(12), want, "second visit");
}

TEST(BaseScreen, TheHintLoopEndsOnceTheScreenIsLeftAnotherWay) {
    HintStage s;
    s.base->Activate(false, true);
    s.watch(2);
    // The room is shown directly, without SwipeToNextScreen, so nothing stops the loop from
    // outside and it has to notice by itself. At 2 s the next sweep is due at 3.15; the 3 s
    // watched below go beyond that.
    s.room->Activate(false, false);
    // The sweep under way runs out; the loop sees the screen gone at its next sweep.
    s.watch(3);
    EXPECT_FALSE(s.base->isRunning(s.base->hintLoop));
}

TEST(BaseScreen, NavigationAndGenderButtonsPlayTheirSoundAndExitLeavesForTheTitle) {
    struct Case {
        const char* name;
        std::function<void(HintStage&)> press;
        bool presets; // starts the preset wait
    };
    const Case cases[] = {
        {"next", [](HintStage& s) { s.next->onClick.invoke(); }, true},
        {"previous", [](HintStage& s) { s.previous->onClick.invoke(); }, true},
        {"next, mirrored", [](HintStage& s) { s.mirror->onClick.invoke(); }, true},
        {"previous, minor", [](HintStage& s) { s.minor->onClick.invoke(); }, true},
        {"male", [](HintStage& s) { s.male->onActivate.invoke(); }, false},
        {"female", [](HintStage& s) { s.female->onActivate.invoke(); }, false},
    };
    for (const Case& c : cases) {
        HintStage s;
        // The list is filled up to 14 entries so that index 13 exists.
        s.music.myEffects.resize(14, s.clickClip);
        // A clip of its own, different from the click filler, so a button that played the wrong
        // entry would be noticed.
        s.music.myEffects[13] = UiFixture::effect("navigate");
        // Silences whatever the setup may have started, so the effect found afterwards comes from
        // the press.
        s.music.trackEffect.stop();
        c.press(s);
        EXPECT_EQ(s.effectPlaying(), s.music.myEffects[13]) << c.name;
        EXPECT_EQ(s.base->isRunning(s.base->presetRoutine), c.presets) << c.name;
        // One frame more than fadeDelay lets the preset wait run out. The gender buttons never
        // started it, so for them this only confirms that it stays off.
        s.watch(s.base->fadeDelay + kFrame);
        EXPECT_FALSE(s.base->isRunning(s.base->presetRoutine)) << c.name;
    }

    HintStage s;
    s.base->Activate(true, true);
    s.watch(2);
    s.exit->onClick.invoke();
    // The hint stops with the press itself, while the title is checked only after a further 0.6 s.
    EXPECT_FALSE(s.base->isRunning(s.base->hintLoop));
    EXPECT_EQ(s.base->fp_repeat_max, 2);
    s.watch(0.6f);
    EXPECT_TRUE(s.title->activatedInspectorInfo);
    EXPECT_FALSE(s.base->activatedInspectorInfo);
}
