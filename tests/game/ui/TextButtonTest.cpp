/*
 * Checks how a text button shows its state through label colour, glow and scale, and how a picture
 * button reuses the same behaviour with an empty label. The growth under the pointer depends on
 * the measured label, so the scene swaps in fake fonts of known width. Looks fade over time, so
 * pointer changes are followed by a run of 0.25 seconds before anything is read.
 */
#include "UiFixture.hpp"

#include "engine/text/FakeFonts.hpp"
#include "engine/render/Image.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/TextButton.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace testing_ui;

namespace {

// A text button 1200 wide at the centre; at font size 20 each character of the label is 10 wide.
struct TextButtonScene : UiFixture {
    engine::testing::FakeFonts fonts;
    TextButton& button;

    // The button is 1200 wide so that the longest label, 1000, stays on one line.
    explicit TextButtonScene(const std::string& label)
        : button(TextButton::Create(scene.root(), "button", label, UiContext::of(controller), {1200, 100})) {
        button.text->setFonts(fonts);
        button.text->setFontSize(20);
        // Extra spacing would widen the label and shift the hover scales expected below.
        button.text->setCharacterSpacing(0);
        frame();
    }
    float scale() const { return button.node().rect().scale.x; }
};

} // namespace

TEST(TextButton, GrowsUnderThePointerByAtMostTenUnitsAndShrinksWhenPressed) {
    struct Case {
        std::string label;
        float width, hoverScale;
    };
    // The scale is the smaller of 1.1 and 1 + 10 / width. At 30 wide the first limit holds, at 100
    // both agree, and at 1000 it is 1 + 10 / 1000 = 1.01.
    for (const Case& c : {Case{"abc", 30, 1.1f}, Case{"abcdefghij", 100, 1.1f}, Case{std::string(100, 'w'), 1000, 1.01f}}) {
        TextButtonScene t(c.label);
        EXPECT_FLOAT_EQ(t.button.HoverScale(), c.hoverScale) << c.label;
        t.hover(t.button.node());
        t.run(0.25f);
        EXPECT_FLOAT_EQ(t.scale(), c.hoverScale) << c.label;
        EXPECT_LE(c.width * t.scale() - c.width, 10.001f) << c.label;
        EXPECT_TRUE(nearColor(t.button.text->color, palette::highlight)) << c.label;
        EXPECT_TRUE(nearColor(t.button.glowEffect->color, palette::highlight.withAlpha(0.4f))) << c.label;
        EXPECT_FLOAT_EQ(t.button.glowEffect->visibility, 1) << c.label;

        t.input.pointerDown(0, t.centreOf(t.button.node()));
        t.run(0.25f);
        // Pressed lies halfway between full size and the inverse of the hover scale: for 1.1 that
        // is (0.909 + 1) / 2, about 0.955.
        EXPECT_FLOAT_EQ(t.scale(), (1 / c.hoverScale + 1) / 2) << c.label;
        EXPECT_TRUE(nearColor(t.button.text->color, palette::mint)) << c.label;
    }
}

TEST(TextButton, ALatchedButtonKeepsThePressedColourAndInstantLooksLeaveTheScale) {
    TextButtonScene t("abc");
    EXPECT_TRUE(nearColor(t.button.text->color, palette::cyan));
    t.button.Activated(true);
    t.run(0.25f);
    EXPECT_TRUE(nearColor(t.button.text->color, palette::mint));
    // Hover still scales a latched button, but its highlight colour must not replace the latched
    // one.
    t.hover(t.button.node());
    t.run(0.25f);
    EXPECT_TRUE(nearColor(t.button.text->color, palette::mint));
    EXPECT_FLOAT_EQ(t.scale(), 1.1f);

    t.button.Activated(false);
    // The pointer is still over the button, so disabling alone has to bring the scale back to 1
    // and turn the glow off.
    t.button.interactable = false;
    t.run(0.25f);
    EXPECT_TRUE(nearColor(t.button.text->color, palette::grey.withAlpha(0.6f)));
    EXPECT_FLOAT_EQ(t.scale(), 1);
    EXPECT_FLOAT_EQ(t.button.glowEffect->visibility, 0);

    // A scale that no state uses, so any write to it during the instant change would show.
    t.button.node().rect().scale = {1.3f, 1.3f};
    t.button.DoStateTransition(SelectionState::Normal, true);
    t.frame();
    EXPECT_TRUE(nearColor(t.button.text->color, palette::cyan));
    EXPECT_FLOAT_EQ(t.scale(), 1.3f);
}

TEST(TextButton, APictureButtonShowsItsPictureUnderAnEmptyLabelGrowsAndClicks) {
    UiFixture t;
    TextButton& button = TextButton::CreatePicture(t.scene.root(), "exit", "Images/ui/buttons/exit", t.ui());
    auto* picture = button.node().find("picture");
    // The lines below dereference the picture, so a missing one has to end the test here.
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->getComponent<engine::Image>(), nullptr);
    EXPECT_EQ(picture->getComponent<engine::Image>()->path, "Images/ui/buttons/exit");
    EXPECT_EQ(picture->siblingIndex(), 0u) << "drawn under the label";
    EXPECT_TRUE(button.text->TemplateText().empty());
    EXPECT_EQ(button.node().rect().sizeDelta, (engine::Vec2{140, 140}));
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });
    t.frame();
    t.hover(button.node());
    t.run(0.25f);
    EXPECT_FLOAT_EQ(button.node().rect().scale.x, button.scaleAmount) << "an empty label grows by the full amount";
    t.tap(button.node());
    t.run(0.1f);
    EXPECT_EQ(clicks, 1);
}
