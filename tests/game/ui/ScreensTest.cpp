/*
 * Checks how full-size screens and dialogs open, close and replace one another, together with
 * their sounds, backdrop, history and the input lock. A snapshot of what the player would see is
 * compared with the expected one, either right after a request or once the animation has run out.
 * An animated request to a view already in transition is dropped, while an instant one finishes
 * the running animation first. The history, the input lock and its event system are shared by all
 * views, so the scene sets them up and clears them for each test.
 */
#include "UiFixture.hpp"

#include "engine/input/PointerHandler.hpp"
#include "engine/ui/Build.hpp"
#include "game/ui/Modal.hpp"
#include "game/ui/ScreenContainer.hpp"
#include "game/ui/SwitchableScreen.hpp"
#include "game/util/InputUtils.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

using namespace testing_ui;
using engine::ui::build;

namespace {

// What a player would see of a view.
struct Seen {
    // Drawing and hit testing are separate switches on the canvas, and the active flag is separate
    // from both: a view sliding out is already inactive while it is still drawn.
    bool active, drawn, hits, interactable;
    float alpha, x, y;
    // Floats are compared exactly, so an animation must land on its end values and not merely
    // close to them.
    bool operator==(const Seen&) const = default;
};
// Lets a failed comparison print the fields instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "{active " << s.active << ", drawn " << s.drawn << ", hits " << s.hits << ", interactable "
               << s.interactable << ", alpha " << s.alpha << ", at " << s.x << "," << s.y << "}";
}
// The active flag is passed in because screens and dialogs keep it in different members.
Seen seen(const View& view, bool active) {
    const auto& r = view.node().rect();
    return {active,          view.canvas().enabled(), view.canvas().hitTesting, view.group().interactable,
            view.group().alpha, r.anchoredPosition.x, r.anchoredPosition.y};
}
Seen seen(const SwitchableScreen& s) { return seen(s, s.activatedInspectorInfo); }
// A dialog's flag can also be unset; comparing it with true makes unset count as not active.
Seen seen(const Modal& m) { return seen(m, m.Activated == true); }

constexpr Seen kShown{true, true, true, true, 1, 0, 0};
// A screen that has been swiped away rests one full width, 1920, to the side it left by.
constexpr Seen kHiddenLeft{false, false, false, false, 0, -1920, 0};
constexpr Seen kHiddenRight{false, false, false, false, 0, 1920, 0};

// Three screens and two dialogs in one container, started as the game starts them; the screen
// "b" is inactive in the tree, and the input lock works on the fixture's input.
struct Views : UiFixture {
    // Members are built in the order they are declared, which makes the children a, b, c,
    // settings, confirm. The neighbour and top-dialog tests rely on that order, and the container
    // has to come first because the helpers below add to it.
    Node& container = build(scene.root(), "screens").stretch().with<ScreenContainer>();
    SwitchableScreen &a = screen("a"), &b = screen("b"), &c = screen("c");
    Modal &settings = modal("settings"), &confirm = modal("confirm");

    Views() {
        // The history is static and would otherwise carry over from an earlier test.
        SwitchableScreen::ResetHistory();
        InputUtils::SetEventSystem(&input);
        b.node().setActive(false);
        // The default screen has to be known before the first step, since that step is what starts
        // the container up.
        container.getComponent<ScreenContainer>()->defaultScreen = a;
        step();
        // Silences whatever start-up may have played, so that a sound heard later belongs to the
        // request under test.
        music.trackEffect.stop();
    }
    ~Views() {
        // The lock is released while the event system is still set; afterwards the pointer is
        // cleared, because the input it points to goes away with the fixture.
        InputUtils::UnlockInput();
        InputUtils::SetEventSystem(nullptr);
        SwitchableScreen::ResetHistory();
    }

    // The builder fills in the pointer through bind; the node tree owns the screen and the caller
    // just gets a reference.
    SwitchableScreen& screen(const char* name) {
        SwitchableScreen* s = nullptr;
        build(container, name).stretch().with<SwitchableScreen>(UiContext::of(controller)).bind(s);
        return *s;
    }
    Modal& modal(const char* name) {
        Modal* m = nullptr;
        build(container, name).stretch().with<Modal>(UiContext::of(controller)).bind(m);
        return *m;
    }
    // The input lock has its own per-frame call, made after the frame itself. Tests that wait for
    // a transition to end step this way so that the lock moves on too.
    void step() {
        frame();
        InputUtils::OnFrame();
    }
    void steps(float seconds) {
        // Adding a half rounds to the nearest whole number of frames: a quotient of 14.9999 gives
        // 15 steps, where plain truncation would give 14.
        for (int i = 0, n = int(seconds / kDt + 0.5f); i < n; ++i) step();
    }
};

} // namespace

TEST(ScreenContainer, StartUpHidesEveryScreenAndDialogAtOnceAndShowsTheDefaultScreen) {
    // Created before the scene, so that it catches what is logged during start-up.
    test::LogCapture log;
    Views v;
    EXPECT_EQ(seen(v.a), kShown);
    for (SwitchableScreen* s : {&v.b, &v.c}) {
        // The screen that was inactive in the tree has been switched on: hiding is done through
        // the canvas, not by deactivating the node.
        EXPECT_TRUE(s->node().activeSelf()) << s->node().name();
        EXPECT_FALSE(s->activatedInspectorInfo) << s->node().name();
        EXPECT_FALSE(s->canvas().enabled()) << s->node().name();
        EXPECT_FALSE(s->canvas().hitTesting) << s->node().name();
    }
    // Never opened, the dialogs are closed all the same.
    for (Modal* m : {&v.settings, &v.confirm}) {
        // Start-up turns the unset flag into a definite false.
        EXPECT_EQ(m->Activated, false) << m->node().name();
        EXPECT_FALSE(m->canvas().enabled()) << m->node().name();
    }
    // The default screen's instant activation met its siblings already hidden.
    EXPECT_TRUE(log.has("SwitchableScreen:Deactivate() request IGNORED because already NOT Active! | b"));
    EXPECT_TRUE(log.has("SwitchableScreen:Deactivate() request IGNORED because already NOT Active! | c"));
    EXPECT_FALSE(InputUtils::InputLocked());
    // Siblings are found among the children left active, the asking screen included.
    EXPECT_EQ(v.c.FindSibling<SwitchableScreen>(), &v.a);
    EXPECT_EQ(v.a.FindSibling<Modal>(), &v.settings);
    // With a out of the active children, the search gives the next screen in child order, even
    // though that is the asking one's neighbour and not shown.
    v.a.node().setActive(false);
    EXPECT_EQ(v.c.FindSibling<SwitchableScreen>(), &v.b);
}

TEST(SwitchableScreen, ASwipeSlidesOneScreenInAndTheOtherOutUnderTheInputLock) {
    struct Case {
        bool swipeLeft;
        Seen leaving;
        float enteringFrom;
    };
    // Swiping left, the old screen ends at -1920 and the new one comes in from +1920; swiping
    // right mirrors both.
    for (Case c : {Case{true, kHiddenLeft, 1920}, Case{false, kHiddenRight, -1920}}) {
        Views v;
        v.b.Activate(false, c.swipeLeft);
        // Part of the way through, which is when the lock and the in-between position can be seen.
        v.steps(0.25f);
        EXPECT_TRUE(InputUtils::InputLocked());
        float x = v.b.node().rect().anchoredPosition.x;
        // The product is positive only if both have the same sign, so the screen is still on the
        // side it came from: -700 times -1920 passes, 700 times -1920 does not.
        EXPECT_TRUE(x * c.enteringFrom > 0 && std::abs(x) < 1920) << x;
        EXPECT_TRUE(v.b.inTransition());
        // Brings the total to 0.55 seconds, by which time the slide has ended and the lock has
        // been released.
        v.steps(0.3f);
        EXPECT_EQ(seen(v.b), kShown) << c.swipeLeft;
        EXPECT_EQ(seen(v.a), c.leaving) << c.swipeLeft;
        EXPECT_FALSE(InputUtils::InputLocked());
    }
}

TEST(SwitchableScreen, RequestsDuringTheOwnTransitionAreDroppedUnlessInstant) {
    struct Case {
        const char* name;
        std::function<void(Views&)> request; // made a quarter of the way into a swipe from a to b
        Seen a, b;                            // at once
        Seen aEnd, bEnd;                      // once everything has settled
    };
    // The negative alpha is a marker for a view still in flight, not an expected value. The active
    // flags have already changed places by then: b is true and a is false, though both are still
    // drawn.
    const Seen bMidway{true, true, true, true, -1, -1, 0}; // alpha and x vary: checked apart
    const Case cases[] = {
        {"the leaving screen asked back, not instant: dropped",
         [](Views& v) { v.a.Activate(false, false); }, {false, true, true, true, -1, -1, 0}, bMidway, kHiddenLeft, kShown},
        {"the leaving screen asked back, instant: its exit completes, then it shows at once",
         [](Views& v) { v.a.Activate(true, false); }, kShown,
         // b's entry completes, then b leaves at once: opacity and interactable as they were.
         {false, false, false, true, 1, 0, 0}, kShown, {false, false, false, true, 1, 0, 0}},
        {"the entering screen asked away, not instant: dropped",
         [](Views& v) { v.b.Deactivate(false, true); }, {false, true, true, true, -1, -1, 0}, bMidway, kHiddenLeft, kShown},
        {"the entering screen asked away, instant: its entry completes, then it hides",
         [](Views& v) { v.b.Deactivate(true, true); }, {false, true, true, true, -1, -1, 0},
         {false, false, false, true, 1, 0, 0}, kHiddenLeft, {false, false, false, true, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        Views v;
        v.b.Activate(false, true);
        v.steps(0.125f);
        // No step runs between the request and the first two checks, so they show what the call
        // itself did.
        c.request(v);
        auto check = [&](const Seen& want, const Seen& got, const char* which) {
            if (want.alpha < 0) {
                // Still in flight.
                EXPECT_EQ(got.active, want.active) << c.name << ": " << which;
                // Strictly between 0 and 1: an animation that had been completed or restarted by a
                // dropped request would sit on one of the ends.
                EXPECT_TRUE(got.alpha > 0 && got.alpha < 1) << c.name << ": " << which << " " << got;
            } else {
                EXPECT_EQ(got, want) << c.name << ": " << which;
            }
        };
        check(c.a, seen(v.a), "a at once");
        check(c.b, seen(v.b), "b at once");
        // Long enough for the swipe to end. Where an instant request already settled things, the
        // same values must still hold, which shows that no leftover animation moves them
        // afterwards.
        v.steps(0.6f);
        EXPECT_EQ(seen(v.a), c.aEnd) << c.name;
        EXPECT_EQ(seen(v.b), c.bEnd) << c.name;
        EXPECT_FALSE(InputUtils::InputLocked()) << c.name;
    }
}

TEST(SwitchableScreen, NeighboursAreTheScreensBeforeAndAfterInTheRowSkippingDialogs) {
    Views v;
    // Row: a, b, c, then the two dialogs; a destroyed screen is skipped.
    struct Case {
        SwitchableScreen* from;
        bool next;
        SwitchableScreen* expected;
    };
    // The dialogs follow c in the row, yet c has no next screen; the ends of the row give null and
    // do not wrap round.
    const Case cases[] = {{&v.a, true, &v.b}, {&v.b, true, &v.c}, {&v.c, true, nullptr},
                          {&v.c, false, &v.b}, {&v.a, false, nullptr}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.from->Neighbour(c.next), c.expected) << c.from->node().name() << (c.next ? " next" : " before");
    }
    // Nothing is stepped after the destroy, so the search must pass over a node that is only
    // marked as going away.
    v.b.node().destroy();
    EXPECT_EQ(v.a.Neighbour(true), &v.c);
}

TEST(SwitchableScreen, ActivatingTheActiveScreenOnlyLogs) {
    Views v;
    // Created after the scene, so start-up lines stay out of the list, which has to match exactly.
    test::LogCapture log;
    v.a.Activate(false, true);
    EXPECT_EQ(log.infos, std::vector<std::string>{"SwitchableScreen:Activate() request IGNORED because already Active! | a"});
    EXPECT_EQ(seen(v.a), kShown);
    // The ignored request must not start an animation either.
    EXPECT_FALSE(v.a.inTransition());
}

TEST(SwitchableScreen, BackGoesToThePreviousScreenWithItsSoundOnlyWhenThereIsOne) {
    struct Case {
        const char* name;
        std::vector<const char*> visited; // by ActivateWithHistory, in order
        bool goesBack;
    };
    const Case cases[] = {
        {"an empty history", {}, false},
        {"one screen", {"b"}, false},
        {"the active screen again is not pushed", {"a"}, false},
        {"two screens", {"b", "c"}, true},
    };
    for (const Case& c : cases) {
        Views v;
        for (const char* name : c.visited) {
            v.container.find(name)->getComponent<SwitchableScreen>()->ActivateWithHistory(false, true);
            // Lets each swipe finish, because a screen still in its own transition would drop the
            // next animated request to leave.
            v.steps(0.6f);
        }
        // Starts with the first screen and is replaced by whichever is active, so that the cases
        // that cannot go back can check that this one stays.
        SwitchableScreen* before = v.container.getComponentsInImmediateChildren<SwitchableScreen>()[0];
        for (auto* s : v.container.getComponentsInImmediateChildren<SwitchableScreen>()) {
            if (s->activatedInspectorInfo) before = s;
        }
        // Taken before the request: going back removes one entry, and a refused request leaves the
        // count as it was.
        size_t depth = SwitchableScreen::history.size();
        v.music.trackEffect.stop();
        // The call is made on a, though another screen may be showing: it works on the shared
        // history, not on the screen it is called on. After visits to b and c, it drops c and
        // returns to b, with c sliding out to the right.
        v.a.Back(false);
        EXPECT_EQ(v.effectPlaying(), c.goesBack ? v.otherClip : nullptr) << c.name;
        v.steps(0.6f);
        if (c.goesBack) {
            EXPECT_EQ(SwitchableScreen::history.size(), depth - 1) << c.name;
            EXPECT_EQ(seen(v.b), kShown) << c.name;
            EXPECT_EQ(seen(v.c), kHiddenRight) << c.name;
        } else {
            EXPECT_EQ(SwitchableScreen::history.size(), depth) << c.name;
            EXPECT_TRUE(before->activatedInspectorInfo) << c.name;
        }
    }
}

TEST(Modal, OpensFromBelowAndClosesWithTheInFlightRule) {
    Views v;
    test::LogCapture log;
    v.settings.Activate(false);
    v.steps(0.125f);
    float y = v.settings.node().rect().anchoredPosition.y;
    // The dialog starts 540 below its place and climbs to 0, so a position strictly between the
    // two means it is on its way.
    EXPECT_TRUE(y < 0 && y > -540) << y;
    // Dropped while it opens; the closing sound is heard all the same.
    v.music.trackEffect.stop();
    v.settings.Deactivate(false);
    // The flag still says open, since the request to close was dropped.
    EXPECT_EQ(v.settings.Activated, true);
    EXPECT_EQ(v.effectPlaying(), v.otherClip);
    v.steps(0.5f);
    EXPECT_EQ(seen(v.settings), kShown);
    // Already open: logged, nothing else.
    v.settings.Activate(false);
    EXPECT_FALSE(v.settings.inTransition());
    // Modals do not close each other.
    v.confirm.Activate(true);
    EXPECT_EQ(seen(v.confirm), kShown);
    EXPECT_EQ(seen(v.settings), kShown);

    // Starts an animated close on purpose, so that the instant opening below finds one in flight.
    v.settings.Deactivate(false);
    v.steps(0.125f);
    // Instant completes the closing slide first, then opens at once.
    v.settings.Activate(true);
    EXPECT_EQ(seen(v.settings), kShown);
    v.settings.Deactivate(false);
    v.steps(0.6f);
    // An animated close leaves the dialog transparent, not interactable and back at its starting
    // point below.
    EXPECT_EQ(seen(v.settings), (Seen{false, false, false, false, 0, 0, -540}));
    EXPECT_TRUE(log.has("MODAL ACTIVATED = False"));
    EXPECT_TRUE(log.has("MODAL ACTIVATED = True"));
}

TEST(Modal, InstantClosingLeavesOpacityAndInteractableAsTheyWereUntilTheNextOpening) {
    Views v;
    v.settings.Activate(true);
    v.settings.Deactivate(true);
    // An instant close just switches off drawing and hit testing; opacity, interactability and
    // position keep their open values, and nothing shows because the canvas is off.
    EXPECT_EQ(seen(v.settings), (Seen{false, false, false, true, 1, 0, 0}));
    v.settings.Activate(false);
    v.step();
    // The next animated opening has to fade in from the start, although the opacity was left at 1.
    EXPECT_TRUE(v.settings.group().alpha < 1);
    v.steps(0.6f);
    EXPECT_EQ(seen(v.settings), kShown);
}

TEST(Modal, OpeningAndClosingSoundsFollowWhatChannelOnePlays) {
    struct Case {
        const char* name;
        std::optional<bool> state; // before the request
        int playing;               // effect on channel 1 before it: -1 none
        bool opening;              // the request
        int heard;                 // effect on channel 1 after it: -1 none
        bool restarted;            // the opening sound started again
    };
    const Case cases[] = {
        {"opening over silence", false, -1, true, 0, true},
        {"opening over the opening sound restarts it", false, 0, true, 0, true},
        {"opening over another effect leaves it", false, 1, true, 1, false},
        {"opening an open dialog is silent", true, -1, true, -1, false},
        {"closing an open dialog", true, -1, false, 1, true},
        {"closing a dialog never opened is silent", std::nullopt, -1, false, -1, false},
        {"closing a closed dialog is silent", false, -1, false, -1, false},
    };
    for (const Case& c : cases) {
        Views v;
        // Opens the dialog properly for the open cases, so that its canvas agrees with the flag.
        if (c.state == true) v.settings.Activate(true);
        // Sets the flag directly because start-up has already made it false, and the never-opened
        // case needs it unset.
        v.settings.Activated = c.state;
        // Stops the sound the preparation itself may have made.
        v.music.trackEffect.stop();
        if (c.playing >= 0) {
            v.music.PlayEffect(c.playing, 1);
            // Lets the effect play on for a while, so that a restart can be told by its time
            // falling back.
            v.steps(0.25f);
        }
        double before = v.music.trackEffect.time();
        if (c.opening) v.settings.Activate(true);
        else v.settings.Deactivate(true);
        ClipPtr want = c.heard < 0 ? nullptr : v.music.myEffects[size_t(c.heard)];
        EXPECT_EQ(v.effectPlaying(), want) << c.name;
        if (c.heard >= 0) {
            // An effect that had reached about 0.25 and now reads less was started again; one left
            // alone still reads the same. From silence the time before is 0 and there is nothing
            // to fall below, so that counts as started too.
            EXPECT_EQ(v.music.trackEffect.time() < before || before == 0, c.restarted) << c.name;
        }
        // Even a dialog never opened ends with a definite false after being asked to close,
        // although it makes no sound.
        EXPECT_EQ(v.settings.Activated, c.opening ? std::optional<bool>(true) : std::optional<bool>(false)) << c.name;
    }
}

TEST(Modal, WithoutAnAudioManagerItOpensAndClosesSilently) {
    Views v;
    Modal* quiet = nullptr;
    // Built without the context that the other dialogs get, so it has no audio manager to ask.
    build(v.container, "quiet").stretch().with<Modal>().bind(quiet);
    // Added after the scene's first step, the dialog needs a frame of its own before it is used.
    v.step();
    quiet->Activate(false);
    v.steps(0.6f);
    EXPECT_EQ(seen(*quiet), kShown);
    quiet->Deactivate(false);
    v.steps(0.6f);
    // The same closed state as for a dialog with sound: the animation does not depend on the
    // audio.
    EXPECT_EQ(seen(*quiet), (Seen{false, false, false, false, 0, 0, -540}));
    EXPECT_EQ(v.effectPlaying(), nullptr);
}

TEST(Modal, OnActionTellsEveryListenerTheAnswer) {
    Views v;
    std::vector<std::string> heard;
    // Adding a listener returns a number that is kept here to remove this one later.
    int first = v.confirm.onAction.addListener([&](const std::string& a) { heard.push_back("first " + a); });
    v.confirm.onAction.addListener([&](const std::string& a) { heard.push_back("second " + a); });
    v.confirm.onAction.invoke("ok");
    v.confirm.onAction.removeListener(first);
    v.confirm.onAction.invoke("mid");
    // Listeners are called in the order they were added, and removing the first leaves the second
    // in place.
    EXPECT_EQ(heard, (std::vector<std::string>{"first ok", "second ok", "second mid"}));
}

TEST(Modal, ItsBackdropBlursWhatLiesBehindWhenTheSettingSaysSo) {
    struct Case {
        const char* blur;
        bool blurred;
        // An opening that rises evenly from 0 to 1 in half a second moves kDt / 0.5, that is 2 *
        // kDt, in a single step. The plain backdrop has no such rise and is at 1 straight away.
        float openAt;           // intensity and multiplier a frame after opening
        float openedIntensity;  // once open
        float closedMultiplier; // after an animated close
    };
    const Case cases[] = {
        {"true", true, 2 * kDt, 1, 0},
        // The plain dimmed backdrop, at once, and left as it is by the closing.
        {"false", false, 1, 0, 1},
    };
    for (const Case& c : cases) {
        Views v;
        // Settings are kept as text, and this one is read when the dialog opens, so it is set
        // before that.
        v.controller.NewSettings["blur"] = c.blur;
        engine::BlurredBackdrop& backdrop = v.settings.addBackdrop();
        // As the first child, the backdrop is drawn beneath the dialog's own content.
        EXPECT_EQ(v.settings.node().child(0), &backdrop.node()) << c.blur;
        // The blocker keeps pointer hits from reaching the views behind the dialog.
        EXPECT_NE(backdrop.node().getComponent<engine::HitBlocker>(), nullptr) << c.blur;
        v.settings.Activate(false);
        v.step();
        EXPECT_EQ(backdrop.blur, c.blurred) << c.blur;
        EXPECT_NEAR(backdrop.multiplier, c.openAt, 1e-4) << c.blur;
        v.steps(0.6f);
        EXPECT_FLOAT_EQ(backdrop.intensity, c.openedIntensity) << c.blur;
        EXPECT_FLOAT_EQ(backdrop.multiplier, 1) << c.blur;
        v.settings.Deactivate(false);
        v.steps(0.6f);
        EXPECT_FLOAT_EQ(backdrop.multiplier, c.closedMultiplier) << c.blur;
    }
    // An instant close drops the blur at once.
    Views v;
    engine::BlurredBackdrop& backdrop = v.settings.addBackdrop();
    v.settings.Activate(false);
    v.steps(0.6f);
    v.settings.Deactivate(true);
    // Checked without a step in between: both values fall to 0 within the call and no animation is
    // left to change them again.
    EXPECT_EQ(backdrop.intensity, 0);
    EXPECT_EQ(backdrop.multiplier, 0);
    EXPECT_FALSE(backdrop.animating());
}

TEST(Views, EscapeClosesTheTopDialogOrGoesBackAScreen) {
    Views v;
    std::vector<std::string> answers;
    for (Modal* m : {&v.settings, &v.confirm}) {
        m->onAction.addListener([&answers, m](const std::string& a) { answers.push_back(m->node().name() + " " + a); });
    }
    // Key down and up, then one step, so each call is a single press given one frame to act.
    auto escape = [&] {
        v.input.keyDown(SDLK_ESCAPE);
        v.input.keyUp(SDLK_ESCAPE);
        v.step();
    };
    // Instant visits leave nothing in transition, and the history then holds b below c.
    v.b.ActivateWithHistory(true, true);
    v.c.ActivateWithHistory(true, true);
    v.settings.Activate(true);
    v.confirm.Activate(true);

    // The dialog drawn last is on top; one still fading out stays on top without answering again.
    escape();
    // Only the top dialog reacts to the first press; the one beneath stays open.
    EXPECT_EQ(v.confirm.Activated, false);
    EXPECT_EQ(v.settings.Activated, true);
    // Pressed while confirm is still fading: the key is used up, so neither a second answer nor
    // the closing of settings follows.
    escape();
    EXPECT_EQ(answers, std::vector<std::string>{"confirm cancel"});
    // Once the fade is over, confirm no longer counts as the top dialog and the next press reaches
    // settings.
    v.steps(0.6f);
    escape();
    EXPECT_EQ(v.settings.Activated, false);
    v.steps(0.6f);
    EXPECT_EQ(answers, (std::vector<std::string>{"confirm cancel", "settings cancel"}));
    // The presses spent on dialogs have not moved the screens: c is still the one showing.
    EXPECT_TRUE(v.c.activatedInspectorInfo);

    // No dialog left: back one screen, then nothing more to go back to.
    escape();
    v.steps(0.6f);
    EXPECT_EQ(seen(v.b), kShown);
    EXPECT_FALSE(v.c.activatedInspectorInfo);
    // The history has nothing below b, so a further press leaves it showing.
    escape();
    v.steps(0.6f);
    EXPECT_EQ(seen(v.b), kShown);
}
