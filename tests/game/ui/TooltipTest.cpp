/*
 * Checks when a tooltip appears, changes its content and goes away, for pointer and keyboard focus
 * alike. Controls ask a shared panel to show their tip; the panel waits for a delay, fades in a
 * copy of its text template and fades out the nodes on its hide list. Leaving starts a hide delay,
 * and a new control within that time takes the panel over without a hide. The scene counts the
 * shown and hidden events, so tests can tell a swap from a hide followed by a show.
 */
#include "UiFixture.hpp"

#include "game/ui/TeskButton.hpp"
#include "game/ui/TooltipOnHover.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace testing_ui;

namespace {

// Two controls with tooltips side by side under a container of one tooltip panel, and a picture
// on the hide list.
struct TooltipScene : UiFixture {
    // The members are built from top to bottom: control() adds to the screen, so the screen must
    // come before the two controls.
    Node& screen = scene.root().addChild("screen");
    DefaultTooltipContainer& container = screen.addComponent<DefaultTooltipContainer>();
    Tooltip& tooltip = Tooltip::Create(screen, "tooltip");
    Node& left = control("left", -300, "Left tip");
    Node& right = control("right", 300, "Right tip");
    Node& picture = screen.addChild("picture");
    Group& pictureGroup = picture.addComponent<Group>();
    int shown = 0, hidden = 0;

    TooltipScene() {
        screen.rect().stretch();
        container.tooltips = {tooltip};
        tooltip.hideList = {picture};
        tooltip.OnShown.addListener([this] { ++shown; });
        tooltip.OnHidden.addListener([this] { ++hidden; });
        fakeFonts(screen);
        frame();
    }
    Node& control(const char* name, float x, const char* tip) {
        Node& n = screen.addChild(name);
        n.rect().anchoredPosition = {x, -300};
        n.rect().sizeDelta = {200, 120};
        n.addComponent<TooltipOnHover>(ui()).tooltipText = tip;
        return n;
    }
    // An inactive panel counts as fully transparent, whatever alpha its group still holds.
    float alpha() { return tooltip.node().activeSelf() ? tooltip.node().getComponent<Group>()->alpha : 0; }
    // Gives an empty string when the panel has no content or the content has no text of its own.
    std::string shownText() {
        Node* content = tooltip.currentObject.get();
        auto* text = content ? content->getComponent<TeskText>() : nullptr;
        return text ? text->TemplateText() : "";
    }
};

} // namespace

TEST(Tooltip, AppearsOnlyAfterItsDelayAndNotForAPointerThatLeftBefore) {
    TooltipScene t;
    t.hover(t.left);
    // Leaves before the delay has passed, so nothing may appear in the second that follows.
    t.run(0.1f);
    t.leave();
    t.run(1.0f);
    EXPECT_EQ(t.shown, 0);
    EXPECT_EQ(t.alpha(), 0);
    EXPECT_FALSE(t.tooltip.node().activeSelf());

    t.hover(t.left);
    // The wait starts afresh. Had the earlier 0.1 seconds counted, the total of 0.2875 would be
    // past the 0.21875 at which the tooltip is expected below.
    t.run(0.1875f);
    EXPECT_EQ(t.shown, 0);
    EXPECT_EQ(t.alpha(), 0);
    t.run(0.03125f);
    EXPECT_EQ(t.shown, 1);
    t.run(0.5f);
    EXPECT_FLOAT_EQ(t.alpha(), 1);
    EXPECT_EQ(t.shownText(), "Left tip");
    EXPECT_NEAR(t.pictureGroup.alpha, t.tooltip.hideListAlphaMin, 1e-4);

    t.leave();
    // Covers the hide delay and the fades with time to spare, so both the panel and the hide list
    // are at their final values.
    t.run(0.1f + 0.5f + 0.5f + 0.2f);
    EXPECT_EQ(t.alpha(), 0);
    EXPECT_EQ(t.hidden, 1);
    EXPECT_FLOAT_EQ(t.pictureGroup.alpha, 1);
}

TEST(Tooltip, MovingToTheNextControlWithinTheHideDelayOnlySwapsTheContent) {
    TooltipScene t;
    t.hover(t.left);
    t.run(1.0f);
    t.leave();
    // Shorter than the hide delay, so the second control arrives while the panel is still up.
    t.run(0.0625f);
    t.hover(t.right);
    t.run(1.0f);
    EXPECT_FLOAT_EQ(t.alpha(), 1);
    EXPECT_EQ(t.shownText(), "Right tip");
    EXPECT_EQ(t.shown, 1);
    EXPECT_EQ(t.hidden, 0);
    // A third text would mean that the copy made for the first control was left behind.
    EXPECT_EQ(t.tooltip.node().getComponentsInDescendants<TeskText>().size(), 2u) << "the template and one copy";
}

TEST(Tooltip, IgnoresAHideFromAControlThatDidNotShowIt) {
    TooltipScene t;
    t.hover(t.left);
    t.run(1.0f);
    // The left control owns the tooltip, so a hide from the right one has no effect with either
    // argument.
    t.right.getComponent<TooltipOnHover>()->HideTooltip(true);
    t.right.getComponent<TooltipOnHover>()->HideTooltip(false);
    t.run(1.0f);
    EXPECT_FLOAT_EQ(t.alpha(), 1);
    EXPECT_EQ(t.hidden, 0);

    // Takes effect at once, whoever showed the tooltip: no frame runs before the checks.
    t.tooltip.HideForced();
    EXPECT_EQ(t.alpha(), 0);
    EXPECT_GE(t.hidden, 1);
    EXPECT_FLOAT_EQ(t.pictureGroup.alpha, 1); // an instant hide puts the hide list straight back
}

TEST(Tooltip, ShowsNothingWithTheTooltipSettingOff) {
    TooltipScene t;
    // Switched off after the scene was built, so the setting has to be looked up when the pointer
    // arrives.
    t.controller.settings.showTTipsCharacterScreen = false;
    t.hover(t.left);
    t.run(1.0f);
    EXPECT_EQ(t.shown, 0);
    EXPECT_FALSE(t.tooltip.node().activeSelf());
    EXPECT_FALSE(t.left.getComponent<TooltipOnHover>()->hovered);
}

TEST(Tooltip, FollowsTheKeyboardFocusOfAButton) {
    TooltipScene t;
    TeskButton* buttons[2];
    for (int i = 0; i < 2; ++i) {
        Node& n = t.screen.addChild(i == 0 ? "first" : "second");
        n.rect().sizeDelta = {200, 120};
        // The buttons stand at x -300 and 0, in a row away from the scene's own two controls at y
        // -300.
        n.rect().anchoredPosition = {-300.f + 300.f * float(i), 200};
        buttons[i] = &n.addComponent<TeskButton>(t.ui());
        n.addComponent<TooltipOnHover>(t.ui()).tooltipText = i == 0 ? "Left tip" : "Right tip";
    }
    TeskButton& left = *buttons[0];
    Node& plain = t.screen.addChild("plain"); // a third stop, without a tooltip
    plain.rect().anchoredPosition = {300, 200};
    plain.addComponent<TeskButton>(t.ui());
    t.frame();
    // Moves the focus one stop on and runs the frame that handles the keys. The stops come in the
    // order first, second, plain.
    auto tab = [&] {
        t.input.keyDown(SDLK_TAB);
        t.input.keyUp(SDLK_TAB);
        t.frame();
    };
    tab();
    EXPECT_EQ(left.currentSelectionState(), SelectionState::Selected);
    t.run(1.0f);
    EXPECT_FLOAT_EQ(t.alpha(), 1);
    EXPECT_EQ(t.shownText(), "Left tip");
    tab();
    t.run(1.0f);
    EXPECT_EQ(t.shownText(), "Right tip");
    // The focus went straight to the next control, so the content was swapped without a hide.
    EXPECT_EQ(t.hidden, 0);

    // The pointer resting on the focused control keeps the tooltip when the focus moves on.
    t.hover(buttons[1]->node());
    t.run(0.5f);
    // The focus goes to the plain button, which has no tooltip. Now the pointer alone holds the
    // panel open.
    tab();
    t.run(1.0f);
    EXPECT_FLOAT_EQ(t.alpha(), 1);
    EXPECT_EQ(t.shownText(), "Right tip");
}
