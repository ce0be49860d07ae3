#include "InputFixture.hpp"

#include "engine/scene/Group.hpp"

#include <gtest/gtest.h>

using namespace testing_input;
using Log = std::vector<std::string>;

namespace {

// A panel that scrolls (listens to drags and drops only) holding a button (press and hover) and a
// slot that takes drops.
struct Panel : InputFixture {
    Node& panel = box(scene.root(), "panel", {0, 0}, {800, 400});
    Node& button = box(panel, "button", {-200, 0}, {100, 100});
    Node& slot = box(panel, "slot", {200, 0}, {100, 100});
    Recorder& panelEvents = panel.addComponent<Recorder>(&log, PointerEvents::drag() | PointerEventType::Drop);
    Recorder& buttonEvents = button.addComponent<Recorder>(&log, PointerEvents::press() | PointerEvents::hover());
    Recorder& slotEvents = slot.addComponent<Recorder>(&log, PointerEventType::Drop);
    Vec2 onButton = px(-200, 0), onSlot = px(200, 0), onPanel = px(0, 100);

    Panel() { scene.layout(); }
    void tap(Vec2 at, int id = 0) {
        input.pointerDown(id, at);
        input.pointerUp(id, at);
        frame();
    }
    // Down at `from`, moves in steps (a frame each) to `to`, up there.
    void dragTo(Vec2 from, Vec2 to, int steps = 4, int id = 0) {
        input.pointerDown(id, from);
        for (int i = 1; i <= steps; ++i) {
            input.pointerMove(id, lerp(from, to, float(i) / steps));
            frame();
        }
        input.pointerUp(id, to);
        frame();
    }
};

} // namespace

TEST(PointerEvents, PressGoesToNearestListenerAndClicksOnRelease) {
    Panel t;
    t.tap(t.onButton);
    EXPECT_EQ(t.takeLog(), (Log{"button:enter", "button:down", "button:up", "button:click"}));

    // Released elsewhere: up, but no click.
    t.input.pointerDown(0, t.onButton);
    t.input.pointerUp(0, t.onPanel);
    t.frame();
    EXPECT_EQ(t.takeLog(), (Log{"button:down", "button:exit", "button:up"}));

    // A click on a child of the button still counts for the button.
    box(t.button, "label", {0, 0}, {50, 50}).addComponent<HitBlocker>();
    t.scene.layout();
    t.tap(t.onButton);
    EXPECT_EQ(t.takeLog(), (Log{"button:enter", "button:down", "button:up", "button:click"}));
    ASSERT_EQ(t.buttonEvents.events.size(), 11u);
    const PointerEvent& click = t.buttonEvents.events.back();
    EXPECT_EQ(click.hit->name(), "label");
    EXPECT_EQ(click.pressPosition, t.onButton);
    EXPECT_EQ(click.input, &t.input);
}

TEST(PointerEvents, HoverEntersAndExitsAlongTheChain) {
    Panel t;
    t.panel.addComponent<Recorder>(&t.log, PointerEvents::hover());
    t.input.pointerMove(0, t.onPanel);
    t.frame();
    EXPECT_EQ(t.takeLog(), (Log{"panel:enter"}));
    t.input.pointerMove(0, t.onButton);
    t.frame();
    EXPECT_EQ(t.takeLog(), (Log{"button:enter"})); // still inside the panel
    t.input.pointerMove(0, px(900, 0));
    t.frame();
    EXPECT_EQ(t.takeLog(), (Log{"button:exit", "panel:exit"}));

    // A resting mouse sees a node appear under it.
    t.input.pointerMove(0, t.onButton);
    t.frame();
    t.takeLog();
    box(t.scene.root(), "veil", {0, 0}, {1920, 1080}).addComponent<HitBlocker>();
    t.frame();
    t.frame();
    EXPECT_EQ(t.takeLog(), (Log{"button:exit", "panel:exit"}));
}

TEST(PointerEvents, DragBeginsPastThresholdSuppressesClickAndDropsOnTarget) {
    Panel t;
    // Below the threshold it is still a click.
    t.dragTo(t.onButton, t.onButton + Vec2{t.input.dragThreshold - 1, 0});
    EXPECT_EQ(t.takeLog(), (Log{"button:enter", "button:down", "button:up", "button:click"}));

    // The drag starts on the button but belongs to the panel; the slot under the release takes the drop.
    t.dragTo(t.onButton, t.onSlot, 2);
    EXPECT_EQ(t.takeLog(), (Log{"button:down", "button:exit", "panel:begin", "panel:drag", "panel:drag",
                                "button:up", "slot:drop", "panel:end"}));
    const PointerEvent& drop = t.slotEvents.events.back();
    EXPECT_EQ(drop.dragged, &t.panel);
    EXPECT_EQ(drop.pressed, &t.button);
    EXPECT_EQ(drop.position, t.onSlot);
    const PointerEvent& lastDrag = t.panelEvents.events[t.panelEvents.events.size() - 2];
    EXPECT_EQ(lastDrag.delta, t.onSlot - lerp(t.onButton, t.onSlot, 0.5f));

    // Released over nothing that takes drops: the drop goes to the panel itself (it listens).
    t.dragTo(t.onSlot, t.onPanel, 1);
    EXPECT_EQ(t.takeLog(), (Log{"panel:begin", "panel:drag", "panel:drop", "panel:end"}));
}

TEST(PointerEvents, MovesQueuedWithinAFrameArriveAsOne) {
    Panel t;
    t.input.pointerDown(0, t.onButton);
    t.frame();
    t.input.pointerMove(0, t.onButton + Vec2{30, 0});
    t.input.pointerMove(0, t.onButton + Vec2{60, 0});
    t.input.pointerMove(1, t.onSlot); // another pointer's move ends the run but is its own
    t.input.pointerMove(0, t.onButton + Vec2{100, 0});
    t.input.pointerMove(0, t.onButton + Vec2{120, 0});
    t.frame();
    EXPECT_EQ(t.takeLog(), (Log{"button:enter", "button:down", "button:exit", "panel:begin", "panel:drag", "panel:drag"}));
    const auto& drags = t.panelEvents.events;
    ASSERT_EQ(drags.size(), 3u);
    EXPECT_EQ(drags[1].delta, (Vec2{60, 0}));
    EXPECT_EQ(drags[2].delta, (Vec2{60, 0}));
    EXPECT_EQ(drags[2].position, (t.onButton + Vec2{120, 0}));
}

TEST(PointerEvents, NonInteractableGroupSwallowsTheHit) {
    Panel t;
    auto& group = t.button.addComponent<Group>();
    group.interactable = false;
    t.tap(t.onButton);
    t.dragTo(t.onButton, t.onSlot);
    EXPECT_EQ(t.takeLog(), Log{});
    group.interactable = true;
    t.tap(t.onButton);
    EXPECT_EQ(t.takeLog(), (Log{"button:enter", "button:down", "button:up", "button:click"}));

    // Switched off while held: the release still arrives (the button lets go of its pressed look),
    // the click does not.
    t.input.pointerDown(0, t.onButton);
    t.frame();
    group.interactable = false;
    t.input.pointerUp(0, t.onButton);
    t.frame();
    EXPECT_EQ(t.takeLog(), (Log{"button:down", "button:exit", "button:up"}));
}

TEST(PointerEvents, PassThroughHandlersHearBubbledEventsButAreNeverHit) {
    Panel t;
    t.panelEvents.setHitMode(HitMode::Pass);
    t.dragTo(t.onPanel, t.onSlot, 1); // nothing is hit on the bare panel
    EXPECT_EQ(t.takeLog(), Log{});
    t.dragTo(t.onButton, t.onSlot, 1); // from the button the drag still reaches the panel
    EXPECT_EQ(t.takeLog(), (Log{"button:enter", "button:down", "button:exit", "panel:begin", "panel:drag",
                                "button:up", "slot:drop", "panel:end"}));
}

TEST(PointerEvents, LockCancelsDragsAndIgnoresPressesUntilReleased) {
    Panel t;
    t.input.pointerDown(0, t.onButton);
    t.input.pointerMove(0, t.onSlot);
    t.frame();
    t.takeLog();
    t.input.setLocked(true);
    EXPECT_EQ(t.takeLog(), (Log{"panel:end(cancelled)"}));
    EXPECT_FALSE(t.input.dragging());
    t.input.pointerUp(0, t.onSlot);
    t.tap(t.onButton);
    t.frame();
    EXPECT_EQ(t.takeLog(), Log{});

    // A press that began under the lock stays dead after the unlock.
    t.input.pointerDown(0, t.onButton);
    t.frame();
    t.input.setLocked(false);
    t.input.pointerUp(0, t.onButton);
    t.frame();
    EXPECT_EQ(t.takeLog(), (Log{"button:enter"})); // hover resumes, the press does not
    t.tap(t.onButton);
    EXPECT_EQ(t.takeLog(), (Log{"button:down", "button:up", "button:click"}));
}

TEST(PointerEvents, HandlerLockingInputMidReleaseStopsTheRest) {
    Panel t;
    t.slot.addComponent<PointerCallbacks>().drop = [&](const PointerEvent& e) { e.input->setLocked(true); };
    t.dragTo(t.onButton, t.onSlot, 1);
    EXPECT_EQ(t.takeLog(), (Log{"button:enter", "button:down", "button:exit", "panel:begin", "panel:drag",
                                "button:up", "slot:drop", "panel:end(cancelled)"}));
}

TEST(PointerEvents, TouchPointersAreIndependentAndLeaveOnLift) {
    Panel t;
    t.input.pointerDown(1, t.onButton);
    t.input.pointerDown(2, t.onSlot);
    t.frame();
    EXPECT_EQ(t.input.pressedCount(), 2);
    EXPECT_EQ(t.input.hovered(1), &t.button);
    t.input.pointerUp(2, t.onSlot);
    t.input.pointerUp(1, t.onButton);
    t.frame();
    EXPECT_EQ(t.takeLog(), (Log{"button:enter", "button:down", "button:up", "button:click", "button:exit"}));
    EXPECT_EQ(t.input.hovered(1), nullptr);
    EXPECT_EQ(t.input.pressedCount(), 0);
    // A finger never seen going down is ignored.
    t.input.pointerMove(5, t.onButton);
    t.input.pointerUp(5, t.onButton);
    t.frame();
    EXPECT_EQ(t.takeLog(), Log{});
}

TEST(PointerEvents, DestroyedControlsDropOutOfRunningGestures) {
    Panel t;
    t.input.pointerDown(0, t.onButton);
    t.input.pointerMove(0, t.onSlot);
    t.frame();
    t.takeLog();
    t.panel.destroy();
    t.frame();
    t.input.pointerMove(0, t.onButton);
    t.input.pointerUp(0, t.onButton);
    t.frame();
    EXPECT_EQ(t.takeLog(), Log{});
    EXPECT_FALSE(t.input.dragging());
}

TEST(PointerEvents, WheelScrollsWhatIsUnderTheMouse) {
    Panel t;
    t.panel.addComponent<Recorder>(&t.log, PointerEventType::Scroll);
    t.input.wheel({0, 1}); // no mouse position yet: nowhere
    t.frame();
    t.input.pointerMove(0, t.onButton);
    t.input.wheel({0, -2});
    t.frame();
    EXPECT_EQ(t.takeLog(), (Log{"button:enter", "panel:scroll"}));
    EXPECT_EQ(t.panel.getComponents<Recorder>()[1]->events.back().wheel, (Vec2{0, -2}));
}

TEST(PointerEvents, SdlEventsMapMouseAndFingersToPointers) {
    Panel t;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = int(t.onButton.x);
    e.button.y = int(t.onButton.y);
    t.input.handleEvent(e);
    e.type = SDL_MOUSEBUTTONUP;
    t.input.handleEvent(e);
    // The synthetic mouse copy of a touch is dropped; the finger itself counts.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.type = SDL_MOUSEBUTTONDOWN;
    t.input.handleEvent(e);
    t.frame();
    EXPECT_EQ(t.takeLog(), (Log{"button:enter", "button:down", "button:up", "button:click"}));

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.touchId = 7;
    f.tfinger.fingerId = 42;
    f.tfinger.x = t.onSlot.x / 1920;
    f.tfinger.y = t.onSlot.y / 1080;
    t.input.handleEvent(f);
    t.frame();
    EXPECT_TRUE(t.input.isPressed(1));
    EXPECT_NEAR(t.input.position(1).x, t.onSlot.x, 0.5f);
    f.type = SDL_FINGERUP;
    t.input.handleEvent(f);
    t.frame();
    EXPECT_FALSE(t.input.isPressed(1));
}

TEST(PointerEvents, MouseLeavingTheWindowPointsNowhereAndLostFocusReleasesKeys) {
    Panel t;
    t.input.pointerMove(0, t.onButton);
    t.input.keyDown(SDLK_LSHIFT);
    t.frame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_LEAVE;
    t.input.handleEvent(e);
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    t.input.handleEvent(e);
    t.frame();
    t.frame();
    EXPECT_EQ(t.takeLog(), (Log{"button:enter", "button:exit"}));
    EXPECT_EQ(t.input.hovered(0), nullptr);
    EXPECT_FALSE(t.input.keyHeld(SDLK_LSHIFT));

    // Leaving with the button held keeps the drag going.
    t.input.pointerDown(0, t.onButton);
    t.input.pointerMove(0, t.onSlot);
    t.frame();
    e.window.event = SDL_WINDOWEVENT_LEAVE;
    t.input.handleEvent(e);
    t.frame();
    EXPECT_TRUE(t.input.dragging());
}

TEST(PointerEvents, RightButtonOnlyClicksWhenPressedAndReleasedOnOneControl) {
    Panel t;
    t.input.pointerMove(0, t.onButton);
    t.frame();
    t.takeLog();
    t.input.rightButtonDown(t.onButton);
    t.input.rightButtonUp(t.onButton);
    t.frame();
    EXPECT_EQ(t.takeLog(), (Log{"button:click"}));
    EXPECT_EQ(t.buttonEvents.events.back().button, PointerButton::Right);
    EXPECT_FALSE(t.input.isPressed(0));

    // Released elsewhere, or pressed while input is locked: nothing.
    t.input.rightButtonDown(t.onButton);
    t.input.rightButtonUp(t.onSlot);
    t.frame();
    t.input.setLocked(true);
    t.input.rightButtonDown(t.onButton);
    t.frame();
    t.input.setLocked(false);
    t.input.rightButtonUp(t.onButton);
    t.frame();
    for (const auto& line : t.takeLog()) EXPECT_NE(line, "button:click");
}
