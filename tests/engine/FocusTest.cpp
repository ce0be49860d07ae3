/*
 * Drives keyboard and pointer input through a staged scene and checks which stop has focus, who
 * hears each key and what the focus ring shows. A press or key goes to the input, a frame runs,
 * and then the focused stop's name and the shared log are compared. Scopes bound where Tab goes
 * and answer Escape, groups add arrow keys, and the ring shows only while focus is being moved by
 * keys. Many checks build on the focus left by the step before, so their order matters.
 */
#include "InputFixture.hpp"

#include "engine/input/FocusRing.hpp"
#include "engine/render/Panel.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SdlPtr.hpp"
#include "engine/scene/Group.hpp"
#include "support/Pixels.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace testing_input;
using Log = std::vector<std::string>;

namespace {

// A screen (a focus scope whose cancel is logged) with stops in a row; each stop logs its
// activation and focus changes.
struct Stage : InputFixture {
    // Built through `scope` during construction, which works because the InputFixture base, with
    // its scene, is constructed before this member.
    Node& screen = scope(scene.root(), "screen");

    Node& scope(Node& parent, const std::string& name) {
        Node& n = parent.addChild(name);
        n.rect().stretch();
        // The name is captured by value because the callback outlives this call.
        n.addComponent<FocusScope>().cancel = [this, name] { log.push_back(name + ":cancel"); };
        return n;
    }
    // Adds a 120 x 80 box that can take focus, centred at x, y from its parent's middle.
    Node& stop(Node& parent, const std::string& name, float x = 0, float y = 0) {
        Node& n = box(parent, name, {x, y}, {120, 80});
        auto& s = n.addComponent<FocusStop>();
        s.activate = [this, name] { log.push_back(name + ":activate"); };
        n.addComponent<PointerCallbacks>().click = [](const PointerEvent&) {};
        return n;
    }
    // Runs a frame after the press so that focus changes which wait for a frame are done before
    // the caller looks.
    void key(SDL_Keycode k, uint16_t modifiers = KMOD_NONE) {
        input.keyDown(k, modifiers);
        input.keyUp(k);
        frame();
    }
    void click(Vec2 at) {
        input.pointerDown(0, at);
        input.pointerUp(0, at);
        frame();
    }
    // Gives a dash when nothing has focus, so that case can stand in an expected list like a name.
    std::string focused() const {
        FocusStop* s = input.focusedStop();
        return s ? s->node().name() : "-";
    }
    // The focused stop after each of `count` presses of `k`.
    Log walk(SDL_Keycode k, int count, uint16_t modifiers = KMOD_NONE) {
        Log seen;
        for (int i = 0; i < count; ++i) {
            key(k, modifiers);
            seen.push_back(focused());
        }
        return seen;
    }
};

} // namespace

// Each stop from hidden to undrawn is barred from focus in a different way: inactive node,
// disabled component, group that is not interactable, zero alpha, disabled canvas. That leaves
// play, options and first.
TEST(Focus, TabCyclesTheStopsThatCanTakeFocusInTreeOrderUnlessAnOrderIsGiven) {
    Stage t;
    t.stop(t.screen, "play", -400);
    t.stop(t.screen, "hidden", -300).setActive(false);
    t.stop(t.screen, "disabled", -200).getComponent<FocusStop>()->setEnabled(false);
    t.stop(t.screen, "locked", -100).addComponent<Group>().interactable = false;
    t.stop(t.screen, "transparent", 0).addComponent<Group>().alpha = 0;
    t.stop(t.screen, "undrawn", 100).addComponent<Canvas>().setEnabled(false);
    Node& panel = t.scope(t.screen, "panel"); // a nested scope keeps its stops
    t.stop(panel, "inner");
    panel.setActive(false);
    t.stop(t.screen, "options", 200);
    // The order of -1 puts this stop ahead of those that keep the default, although it was added
    // last.
    t.stop(t.screen, "first", 300).getComponent<FocusStop>()->order = -1;
    t.scene.layout();

    // Three stops can take focus, so the fourth press shows the wrap back to the start.
    EXPECT_EQ(t.walk(SDLK_TAB, 4), (Log{"first", "play", "options", "first"}));
    // With focus cleared, Shift+Tab enters at the last stop instead of stepping back from the
    // current one.
    t.input.setFocusedStop(nullptr);
    EXPECT_EQ(t.walk(SDLK_TAB, 4, KMOD_LSHIFT), (Log{"options", "play", "first", "options"}));
    // Refused from code too.
    t.input.setFocusedStop(t.screen.find("disabled")->getComponent<FocusStop>());
    // The last walk ended on options, and the refused request leaves focus there.
    EXPECT_EQ(t.focused(), "options");
}

TEST(Focus, EscapeGoesToTheTopScopeOnlyAndFocusComesBackWhenAModalCloses) {
    Stage t;
    t.stop(t.screen, "play");
    // Both modals are drawn on lifted canvases: the upper one is drawn last, although it comes
    // first in the tree.
    Node& upper = t.scope(t.scene.root(), "upper");
    Node& lower = t.scope(t.scene.root(), "lower");
    int sortOrder = 2;
    for (Node* modal : {&upper, &lower}) {
        auto& canvas = modal->addComponent<Canvas>();
        canvas.overrideSorting = true;
        // The count falls through the loop: upper gets 2 and lower gets 1, so upper is drawn over
        // lower.
        canvas.sortOrder = sortOrder--;
        t.stop(*modal, modal->name() + "-ok");
        // Replaces the cancel that `scope` set with one that also closes the modal. `modal` is
        // captured by value since the loop variable moves on.
        modal->getComponent<FocusScope>()->cancel = [&t, modal] {
            t.log.push_back(modal->name() + ":cancel");
            modal->setActive(false);
        };
        modal->setActive(false);
    }
    t.input.unhandledKey = [&t](const KeyEvent& e) { t.log.push_back(std::string("game:") + SDL_GetKeyName(e.key)); };
    t.scene.layout();

    // This Tab also makes the ring show, which the automatic focus in the modals below depends on.
    t.key(SDLK_TAB);
    EXPECT_EQ(t.focused(), "play");
    lower.setActive(true);
    upper.setActive(true);
    t.frame();
    EXPECT_EQ(topFocusScope(t.scene.root()), upper.getComponent<FocusScope>());
    EXPECT_EQ(t.focused(), "upper-ok"); // the ring shows, so the new top scope gets its first stop
    // The cancel hides upper, and the frame run by `key` then hands focus to the first stop of
    // lower, the next scope down.
    t.key(SDLK_ESCAPE);
    EXPECT_EQ(t.focused(), "lower-ok");
    t.key(SDLK_ESCAPE);
    EXPECT_EQ(t.focused(), "play"); // remembered by the screen
    t.key(SDLK_ESCAPE);
    EXPECT_EQ(t.takeLog(), (Log{"upper:cancel", "lower:cancel", "screen:cancel"}));

    // A scope that forgets opens afresh: on its first stop while the ring shows, not on the one it had.
    t.stop(lower, "lower-second");
    lower.setActive(true);
    t.frame();
    // Moves off the first stop, so that the reopening below can tell a forgotten focus from a
    // remembered one.
    t.key(SDLK_TAB);
    EXPECT_EQ(t.focused(), "lower-second");
    lower.getComponent<FocusScope>()->forget();
    lower.setActive(false);
    t.frame();
    lower.setActive(true);
    t.frame();
    EXPECT_EQ(t.focused(), "lower-ok");
    lower.setActive(false);
    t.frame();
    // Empties the log so that the check below sees nothing from the steps above.
    t.takeLog();

    // A modal without a cancel keeps Escape from the screen behind it.
    upper.getComponent<FocusScope>()->cancel = nullptr;
    upper.setActive(true);
    t.frame();
    t.key(SDLK_ESCAPE);
    EXPECT_EQ(t.takeLog(), (Log{"game:Escape"}));
}

namespace {
struct LossCase {
    const char* name;
    // Receives the node of the focused stop and makes it unable to keep focus.
    std::function<void(Node&)> take;
    const char* afterKeys;    // the ring shows: focus moves on
    const char* afterPointer; // it does not: focus clears
};
class FocusLoss : public ::testing::TestWithParam<LossCase> {};
} // namespace

TEST_P(FocusLoss, FocusMovesOnWhileTheRingShowsAndClearsOtherwise) {
    const LossCase& c = GetParam();
    // Each loss is tried twice on a fresh stage, as the way focus was gained decides whether the
    // ring shows and so where focus goes afterwards.
    for (bool byKeys : {true, false}) {
        SCOPED_TRACE(byKeys ? "keys" : "pointer");
        Stage t;
        t.stop(t.screen, "a", -200);
        // b sits in a holder of its own, so the parent_hidden case can hide its parent without
        // hiding a and c.
        Node& b = t.stop(box(t.screen, "holder", {0, 0}, {200, 200}), "b");
        t.stop(t.screen, "c", 200);
        t.scene.layout();
        // Two Tabs pass a and reach b with the ring showing. The click lands on b in the middle of
        // the screen and leaves the ring hidden.
        if (byKeys) t.walk(SDLK_TAB, 2);
        else t.click(px(0, 0));
        ASSERT_EQ(t.focused(), "b");
        // A ref rather than a pointer: the destroyed case ends the stop, and the check after the
        // frame is then skipped.
        Ref<FocusStop> lost(b.getComponent<FocusStop>());
        c.take(b);
        t.frame();
        EXPECT_EQ(t.focused(), byKeys ? c.afterKeys : c.afterPointer);
        if (lost) {
            EXPECT_FALSE(lost->focused());
        }
    }
}

// While the stop still exists, focus moves from its place to the next one, c. Once it is
// destroyed, focus clears even with the ring showing. The names become test names, for which
// GoogleTest accepts no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, FocusLoss,
                         ::testing::Values(LossCase{"hidden", [](Node& n) { n.setActive(false); }, "c", "-"},
                                           LossCase{"disabled", [](Node& n) { n.getComponent<FocusStop>()->setEnabled(false); }, "c", "-"},
                                           LossCase{"not_interactable", [](Node& n) { n.addComponent<Group>().interactable = false; }, "c", "-"},
                                           LossCase{"faded_out", [](Node& n) { n.addComponent<Group>().alpha = 0; }, "c", "-"},
                                           LossCase{"parent_hidden", [](Node& n) { n.parent()->setActive(false); }, "c", "-"},
                                           LossCase{"destroyed", [](Node& n) { n.destroy(); }, "-", "-"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Focus, KeysGoFromTheFocusedStopUpToItsScopeThenToTheGame) {
    Stage t;
    Log& log = t.log;
    // Makes a node take one key and log it. Returning false for other keys lets them travel on to
    // the ancestors; returning true ends the key's way.
    auto handler = [&log](Node& n, SDL_Keycode used) {
        n.addComponent<KeyHandler>().onKey = [&log, &n, used](const KeyEvent& e) {
            if (e.key != used) return false;
            log.push_back(n.name() + ":" + SDL_GetKeyName(e.key));
            return true;
        };
    };
    Node& list = box(t.screen, "list", {0, 0}, {600, 600});
    list.addComponent<FocusGroup>().arrows = FocusGroup::Arrows::UpDown;
    handler(t.stop(list, "spinner", 0, 100), SDLK_LEFT);
    t.stop(list, "row", 0, -100);
    handler(list, SDLK_RIGHT);
    handler(t.screen, SDLK_m);
    t.input.unhandledKey = [&log](const KeyEvent& e) { log.push_back(std::string("game:") + SDL_GetKeyName(e.key)); };
    t.scene.layout();

    struct Case {
        SDL_Keycode key;
        const char* heard; // null: nobody logs it
        const char* focused;
    };
    // The rows share one stage, so each starts with the focus the row before left. Down, for
    // instance, moves from spinner to row, and Return then activates row.
    const Case cases[] = {
        {SDLK_m, "screen:M", "-"}, // nothing focused: the scope's root hears it
        {SDLK_TAB, nullptr, "spinner"},
        {SDLK_LEFT, "spinner:Left", "spinner"}, // the focused control first
        {SDLK_RIGHT, "list:Right", "spinner"},   // then its ancestors
        {SDLK_DOWN, nullptr, "row"},             // the group's arrows
        {SDLK_RETURN, "row:activate", "row"},
        {SDLK_SPACE, "row:activate", "row"},
        {SDLK_m, "screen:M", "row"},
        {SDLK_x, "game:X", "row"},
        {SDLK_ESCAPE, "screen:cancel", "row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        t.key(c.key);
        EXPECT_EQ(t.takeLog(), c.heard ? Log{c.heard} : Log{});
        EXPECT_EQ(t.focused(), c.focused);
    }
    // Held keys repeat navigation, never an activation or a cancel.
    t.input.keyDown(SDLK_RETURN, KMOD_NONE, true);
    t.input.keyDown(SDLK_ESCAPE, KMOD_NONE, true);
    // Up moves from row to spinner, and since the group used the key, it is missing from the
    // game's log below.
    t.input.keyDown(SDLK_UP, KMOD_NONE, true);
    t.frame();
    EXPECT_EQ(t.takeLog(), (Log{"game:Return", "game:Escape"}));
    EXPECT_EQ(t.focused(), "spinner");
}

TEST(Focus, AGroupMovesAlongItsArrowsOverTheStopsThatCanTakeFocus) {
    Stage t;
    Node& radios = box(t.screen, "radios", {0, 200}, {900, 100});
    radios.addComponent<FocusGroup>(); // left and right, wrapping
    t.stop(radios, "r1", -300);
    // Disabled in the middle of the group, so the arrows have to step over it.
    t.stop(radios, "r2", 0).getComponent<FocusStop>()->setEnabled(false);
    t.stop(radios, "r3", 300);
    Node& list = box(t.screen, "list", {0, -200}, {300, 400});
    auto& group = list.addComponent<FocusGroup>();
    group.arrows = FocusGroup::Arrows::UpDown;
    group.wrap = false;
    t.stop(list, "l1", 0, 50);
    t.stop(list, "l2", 0, -50);
    Log unhandled;
    t.input.unhandledKey = [&unhandled](const KeyEvent& e) { unhandled.push_back(SDL_GetKeyName(e.key)); };
    t.scene.layout();

    t.key(SDLK_TAB);
    // From r1, Right skips r2 to r3, wraps to r1 and goes on to r3.
    EXPECT_EQ(t.walk(SDLK_RIGHT, 3), (Log{"r3", "r1", "r3"}));
    EXPECT_EQ(t.walk(SDLK_LEFT, 1), (Log{"r1"}));
    EXPECT_EQ(t.walk(SDLK_DOWN, 1), (Log{"r1"})); // not this group's arrow
    t.key(SDLK_TAB);
    // Tab visits the stops of a group one by one: from r1 the first press goes to r3, the second
    // to l1.
    t.key(SDLK_TAB);
    EXPECT_EQ(t.focused(), "l1");
    EXPECT_EQ(t.walk(SDLK_DOWN, 2), (Log{"l2", "l2"})); // no wrapping: the end holds, and keeps the key
    EXPECT_EQ(t.walk(SDLK_UP, 2), (Log{"l1", "l1"}));
    // Down came through from the radios, whose group does not use it. The presses at the ends of
    // the list are absent because that group keeps them.
    EXPECT_EQ(unhandled, (Log{"Down"}));
}

TEST(Focus, APressFocusesQuietlyAndTheRingShowsOnlyAfterAKey) {
    Stage t;
    FocusRing& ring = FocusRing::install(t.scene, t.input);
    t.stop(t.screen, "a", -300);
    Node& b = t.stop(t.screen, "b", 0);
    t.stop(t.screen, "c", 300);
    // Takes presses but has no stop, so pressing it leaves nothing to focus.
    box(t.screen, "plain", {0, 300}, {100, 100}).addComponent<PointerCallbacks>().click = [](const PointerEvent&) {};
    t.scene.layout();
    // Runs enough frames for the ring to finish appearing or disappearing, as the checks compare
    // `shown` with exactly 0 or 1.
    auto settle = [&t] {
        for (int i = 0; i < 30; ++i) t.frame();
    };

    t.click(px(0, 0));
    settle();
    EXPECT_EQ(t.focused(), "b");
    EXPECT_FALSE(t.input.focusVisible());
    EXPECT_EQ(ring.shown(), 0);

    t.key(SDLK_TAB); // on from the pressed stop
    EXPECT_EQ(t.focused(), "c");
    EXPECT_TRUE(t.input.focusVisible());
    t.key(SDLK_LEFT, KMOD_NONE); // any key counts
    // Left moved nothing because no group is around the stops, so this steps back from c to b.
    t.key(SDLK_TAB, KMOD_LSHIFT);
    settle();
    EXPECT_EQ(ring.shown(), 1);
    // Around b, a padding outside its rect (one canvas unit is one pixel here).
    const Rect r = ring.bounds();
    // b is 120 x 80 in the middle of a 1920 x 1080 screen, so its left edge is at 960 - 60 = 900
    // and its top at 540 - 40 = 500, and the padding moves both outwards.
    EXPECT_NEAR(r.x, 960 - 60 - ring.padding, 0.5f);
    EXPECT_NEAR(r.y, 540 - 40 - ring.padding, 0.5f);
    EXPECT_NEAR(r.w, 120 + 2 * ring.padding, 0.5f);
    EXPECT_NEAR(r.h, 80 + 2 * ring.padding, 0.5f);

    t.click(px(0, 300)); // a press beside any stop
    EXPECT_EQ(t.focused(), "-");
    EXPECT_FALSE(t.input.focusVisible());
    settle();
    EXPECT_EQ(ring.shown(), 0);
    EXPECT_FALSE(b.getComponent<FocusStop>()->focused());
}

TEST(Focus, StopsHearWhenFocusArrivesAndLeaves) {
    Stage t;
    Log changes;
    for (const char* name : {"a", "b"}) {
        t.stop(t.screen, name).getComponent<FocusStop>()->focusChanged = [&changes, name](bool on) {
            changes.push_back(std::string(name) + (on ? "+" : "-"));
        };
    }
    // Focus goes to a, b and a again. Each move tells the old stop before the new one, and
    // clearing the focus adds the last a-.
    t.walk(SDLK_TAB, 3);
    t.input.setFocusedStop(nullptr);
    EXPECT_EQ(changes, (Log{"a+", "a-", "b+", "b-", "a+", "a-"}));
}

TEST(Focus, TheRingIsDrawnAroundTheFocusedControl) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 960, 540, 32, SDL_PIXELFORMAT_RGBA32));
    SdlPtr<SDL_Renderer> sdl(SDL_CreateSoftwareRenderer(surface.get()));
    Renderer renderer(sdl.get(), Resources({}));
    Stage t;
    t.scene.setViewport({960, 540}); // half size: a canvas unit is half a pixel
    FocusRing& ring = FocusRing::install(t.scene, t.input);
    t.stop(t.screen, "a", -400, 200);
    t.stop(t.screen, "b", 300, -100); // 120 x 80 around canvas (300, -100)
    t.key(SDLK_TAB);
    t.key(SDLK_TAB);
    // Gives the ring time to appear in full, since the pixels are compared with its exact colour.
    for (int i = 0; i < 30; ++i) t.frame();
    ASSERT_EQ(t.focused(), "b");
    renderer.draw(t.scene);
    SDL_RenderFlush(sdl.get());
    auto mint = [&](float canvasX, float canvasY) {
        // Turns canvas units, measured from the middle with y upwards, into pixels at half size
        // with y downwards: (300, -100) becomes (630, 320).
        SDL_Color c = test::pixelAt(surface.get(), int(480 + canvasX / 2), int(270 - canvasY / 2));
        return c.r == 0x6B && c.g == 0xE9 && c.b == 0xBE;
    };
    // The line runs 5 to 10 units outside b's rect: its left and top edges, not b's middle.
    const float left = 300 - 60 - ring.padding + ring.width / 2, top = -100 + 40 + ring.padding - ring.width / 2;
    EXPECT_TRUE(mint(left, -100));
    EXPECT_TRUE(mint(300, top));
    EXPECT_FALSE(mint(300, -100));
    // Twelve units further left is beyond the line's outer edge, so nothing of the ring may be
    // there.
    EXPECT_FALSE(mint(left - 12, -100));
}

TEST(Focus, TheRingFollowsTheCornersOfTheControl) {
    struct Case {
        const char* name;
        std::function<void(Node&)> setup; // on a 120 x 80 stop
        float radius;                     // the control's, in canvas units
    };
    const Case cases[] = {
        {"no panel", [](Node&) {}, 24},
        {"its own panel", [](Node& n) { n.addComponent<Panel>().cornerRadius = 16; }, 16},
        {"a child's pill, clamped", [](Node& n) {
             Node& backdrop = n.addChild("backdrop");
             backdrop.rect().stretch();
             // A radius of 60 does not fit a height of 80, so the ring has to follow half the
             // height, 40.
             backdrop.addComponent<Panel>().cornerRadius = 60;
         }, 40},
        {"a scaled control", [](Node& n) {
             // The scale counts towards the radius: 10 * 1.5 = 15.
             n.rect().scale = {1.5f, 1.5f};
             n.addComponent<Panel>().cornerRadius = 10;
         }, 15},
        {"given by the stop", [](Node& n) {
             n.addComponent<Panel>().cornerRadius = 30;
             // The stop's own value wins over the panel's 30.
             n.getComponent<FocusStop>()->ringRadius = 5;
         }, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage t;
        FocusRing& ring = FocusRing::install(t.scene, t.input);
        c.setup(t.stop(t.screen, "control"));
        t.scene.layout();
        t.key(SDLK_TAB);
        t.frame();
        // The ring lies `padding` outside the control, so its radius grows by the same amount to
        // keep both curves around one centre.
        EXPECT_NEAR(ring.cornerRadius(), c.radius + ring.padding, 1e-3f);
    }
}
