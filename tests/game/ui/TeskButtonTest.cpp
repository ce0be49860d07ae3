/*
 * Drives a button through pointer, keyboard focus and scripted input, and checks three outputs:
 * the looks it draws, the events it raises and the sound it plays. A subclass logs the looks that
 * remain after requests within a frame are merged, and the scene logs events by name. Tests empty
 * these logs between steps, so each comparison covers just what happened since the last take.
 * Looks are drawn in the frame after a request, and the click sound follows the click event by one
 * more frame.
 */
#include "UiFixture.hpp"

#include "engine/scene/Group.hpp"
#include "game/ui/TeskButton.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace testing_ui;

namespace {

// Writes down every look it is asked to draw: "1" for highlighted, "1!" for highlighted at once.
struct LookLog : TeskButton {
    using TeskButton::TeskButton;
    std::vector<std::string> drawn;
    // Replaces the drawing itself, so nothing is faded here. The number is the state's enum value:
    // the tests rely on 0 for normal, 1 for highlighted, 2 for pressed and 4 for disabled.
    void DoStateTransitionDebounced(SelectionState state, bool instant) override {
        drawn.push_back(std::to_string(int(state)) + (instant ? "!" : ""));
    }
};

// The members depend on their order: the button is added to the node declared above it. The
// listeners capture this, so a scene must stay where it was built.
struct ButtonScene : UiFixture {
    Node& node = scene.root().addChild("button");
    LookLog& button = node.addComponent<LookLog>(UiContext::of(controller));
    std::vector<std::string> events;

    ButtonScene() {
        node.rect().sizeDelta = {200, 100};
        // The timed tests count in this unit: a scripted press, for example, is held for 0.125
        // seconds.
        button.colors.fadeDuration = 0.125f;
        for (auto [event, name] : {std::pair{&button.onClick, "click"}, {&button.onRightClick, "right"},
                                   {&button.onHover, "hover"}, {&button.onHoverOff, "hoverOff"}}) {
            // The listener owns a copy of the name, since the loop's binding is gone by the time
            // an event fires.
            event->addListener([this, name = std::string(name)] { events.push_back(name); });
        }
        // Draws the first state, which leaves "0!" in the log. Tests that compare later looks take
        // that entry out first.
        frame();
    }
    // Returns the log and leaves it empty, so a second call without new drawing gives an empty
    // list.
    std::vector<std::string> takeDrawn() { return std::exchange(button.drawn, {}); }
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }
};

} // namespace

TEST(TeskButton, DrawsItsFirstStateAtOnceAndOnlyTheLastRequestOfAFrame) {
    ButtonScene t;
    EXPECT_EQ(t.takeDrawn(), (std::vector<std::string>{"0!"}));

    t.button.DoStateTransition(SelectionState::Highlighted, false);
    t.button.DoStateTransition(SelectionState::Pressed, true);
    t.frame();
    // The second frame shows that a request is drawn once and not repeated: the log still holds
    // the single "2!".
    t.frame();
    EXPECT_EQ(t.takeDrawn(), (std::vector<std::string>{"2!"}));

    // A tap within one frame: enter, down, up all land in the frame; the last state is drawn.
    t.tap(t.node);
    t.frame();
    EXPECT_EQ(t.takeDrawn(), (std::vector<std::string>{"1"}));
    EXPECT_EQ(t.takeEvents(), (std::vector<std::string>{"hover", "click"}));
}

TEST(TeskButton, ClicksPlayTheClickSoundOneFrameLaterUnlessAnotherEffectPlays) {
    struct Case {
        const char* name;
        std::function<void(Music&)> onClick;
        const char* heardAfter; // on channel 1 one frame after the click
    };
    // The three cases differ in what the click listener does to the music. The click sound is
    // heard unless the listener has started a different effect, which must not be cut off.
    for (const Case& c : {Case{"nothing playing", nullptr, "click"},
                          Case{"the click sound still playing", [](Music& m) { m.PlayEffect(0, 1); }, "click"},
                          Case{"the click started another effect", [](Music& m) { m.PlayEffect(1, 1); }, "other"}}) {
        ButtonScene t;
        // The first case has no function, and calling an empty std::function would throw.
        if (c.onClick) t.button.onClick.addListener([&t, &c] { c.onClick(t.music); });
        t.tap(t.node);
        t.frame();
        // The click has been raised in this frame, but its sound is looked for only after the next
        // one.
        ASSERT_EQ(t.takeEvents(), (std::vector<std::string>{"hover", "click"})) << c.name;
        t.frame();
        ASSERT_NE(t.effectPlaying(), nullptr) << c.name;
        EXPECT_EQ(t.effectPlaying()->name(), c.heardAfter) << c.name;
    }
}

TEST(TeskButton, NonInteractableButtonsRaiseNothingAndPlayNoSound) {
    struct Case {
        const char* name;
        std::function<void(ButtonScene&)> block;
    };
    for (const Case& c : {Case{"switched off", [](ButtonScene& t) { t.button.interactable = false; }},
                          Case{"in a group that is not interactable",
                               [](ButtonScene& t) { t.node.addComponent<Group>().interactable = false; }},
                          Case{"component disabled", [](ButtonScene& t) { t.button.setEnabled(false); }}}) {
        ButtonScene t;
        // The block is applied after the scene's first frame, so the button has to react to a
        // change and not just to its starting state.
        c.block(t);
        t.frame();
        t.tap(t.node);
        t.input.rightButtonDown(t.centreOf(t.node));
        t.input.rightButtonUp(t.centreOf(t.node));
        t.button.Click();
        // Longer than a scripted click needs, which is 0.125 seconds of press plus about 0.03
        // more, so a late click would be caught as well.
        t.run(0.5f);
        EXPECT_TRUE(t.takeEvents().empty()) << c.name;
        EXPECT_EQ(t.effectPlaying(), nullptr) << c.name;
        // The look is checked just for the enabled component. The log is never empty here, because
        // the constructor's frame has already drawn "0!".
        if (t.button.enabled()) {
            EXPECT_EQ(t.button.currentSelectionState(), SelectionState::Disabled) << c.name;
            EXPECT_EQ(t.button.drawn.back(), "4") << c.name;
        }
    }
}

TEST(TeskButton, RightClickRaisesOnlyItsOwnEventAndIsSilent) {
    ButtonScene t;
    t.hover(t.node);
    t.frame();
    // Drops the hover event and the highlighted look, so that what follows comes from the right
    // button alone.
    t.takeEvents();
    t.takeDrawn();
    t.input.rightButtonDown(t.centreOf(t.node));
    t.input.rightButtonUp(t.centreOf(t.node));
    t.run(0.25f);
    EXPECT_EQ(t.takeEvents(), (std::vector<std::string>{"right"}));
    EXPECT_TRUE(t.takeDrawn().empty()); // no pressed look either
    EXPECT_EQ(t.effectPlaying(), nullptr);
}

TEST(TeskButton, HoverEventsFollowTheMoveBetweenNormalAndHighlighted) {
    ButtonScene t;
    t.hover(t.node);
    t.frame();
    t.leave();
    t.frame();
    EXPECT_EQ(t.takeEvents(), (std::vector<std::string>{"hover", "hoverOff"}));

    // Keyboard focus counts like the pointer only where it changes normal to highlighted: a focused
    // button shows its selected state, so neither focus nor a pointer over it raises hover events.
    t.button.OnSelect();
    t.hover(t.node);
    t.frame();
    t.leave();
    t.frame();
    t.button.OnDeselect();
    EXPECT_TRUE(t.takeEvents().empty());

    // Pressed, dragged off and released outside: the button never went back through highlighted.
    t.hover(t.node);
    // Enter and press fall in the same frame. The hover is still reported, but after the release
    // outside the state goes from pressed to normal, so no hover-off follows.
    t.input.pointerDown(0, t.centreOf(t.node));
    t.frame();
    t.leave();
    t.input.pointerUp(0, {1, 1});
    t.frame();
    EXPECT_EQ(t.takeEvents(), (std::vector<std::string>{"hover"}));
    EXPECT_EQ(t.button.currentSelectionState(), SelectionState::Normal);
}

TEST(TeskButton, ScriptedClickShowsThePressThenClicks) {
    ButtonScene t;
    t.takeDrawn();
    t.button.Click();
    t.frame();
    EXPECT_EQ(t.takeDrawn(), (std::vector<std::string>{"2"}));
    t.run(0.125f); // the fade duration
    EXPECT_EQ(t.takeDrawn(), (std::vector<std::string>{"0"}));
    EXPECT_TRUE(t.events.empty());
    // The click comes a quarter of a fade after the button is drawn normal again, 0.15625 seconds
    // after the press in all.
    t.run(0.125f * 0.25f);
    EXPECT_EQ(t.takeEvents(), (std::vector<std::string>{"click"}));
    t.frame();
    ASSERT_NE(t.effectPlaying(), nullptr);
    EXPECT_EQ(t.effectPlaying()->name(), "click");
}

TEST(TeskButton, HighlightAnimationsAlternateHighlightedAndTheCurrentState) {
    ButtonScene t;
    t.takeDrawn();
    // Two rounds of highlighted and current state. The four looks, one fade duration apart, fit in
    // 4 x 0.125 = 0.5 seconds.
    t.button.DoHighlightAnimation(2);
    t.run(0.5f);
    EXPECT_EQ(t.takeDrawn(), (std::vector<std::string>{"1", "0", "1", "0"}));

    // Here the argument sets the pace, not the number of rounds: it repeats until stopped. With
    // halves of 0.25 seconds, looks fall at about 0, 0.25, 0.5 and 0.75, and the run of 0.9 ends
    // before a fifth.
    t.button.StartHighlightAnimation(2); // each half lasts 2 fade durations
    t.run(0.9f);
    EXPECT_EQ(t.takeDrawn(), (std::vector<std::string>{"1", "0", "1", "0"}));
    t.button.StopHighlightAnimation();
    t.run(1.0f);
    EXPECT_TRUE(t.takeDrawn().empty());
    EXPECT_FALSE(t.button.flash);

    // Latching redraws the current state; the derived look decides what activated means.
    t.button.Activated(true);
    t.frame();
    EXPECT_EQ(t.takeDrawn(), (std::vector<std::string>{"0"}));
}
