/*
 * Checks a button with layered background, outline, glow and icon, a group whose caption follows
 * the pointer, and a toggle with a glow and a shine. State changes come from a simulated pointer
 * or from setters, and the tests then read the parts the player would see. Colours and scales are
 * read after a quarter of a second, when their transitions have ended. The caption test also swaps
 * the global translation table and has to put the earlier one back.
 */
#include "UiFixture.hpp"

#include "game/i18n/Services.hpp"
#include "game/ui/ButtonShaderSwitch.hpp"
#include "game/ui/HexButton.hpp"
#include "game/ui/TeskClipper.hpp"

#include <gtest/gtest.h>

using namespace testing_ui;

TEST(HexButton, ItsBackgroundTakesTheStateColourAndGrowsWithTheOutlineUnderThePointer) {
    UiFixture t;
    HexButton& hex = HexButton::Create(t.scene.root(), "food", "food", "save", t.ui());
    t.fakeFonts(hex.node());
    t.frame();
    const ColorBlock colors = HexButton::PaletteColors();
    // One stage in the life of a single button: the action to take, then the look expected once it
    // has settled. Glow defaults to 0, as only the pressed stage lights it.
    struct Step {
        const char* name;
        std::function<void()> act;
        Color background, icon;
        float scale;
        float glow = 0;
    };
    // The stages share one button and build on each other, so their order matters: the press
    // happens under the hover, and the release needs that press. Letting go at {1, 1} after
    // leaving must end in the normal look rather than the pressed one.
    for (const Step& s : {
             Step{"hovered", [&] { t.hover(hex.node()); }, colors.highlightedColor, HexButton::textColor, hex.scaleAmount},
             Step{"pressed", [&] { t.input.pointerDown(0, t.centreOf(hex.node())); }, colors.pressedColor,
                  HexButton::textColorPressed, 1, 1},
             Step{"released outside", [&] { t.leave(); t.input.pointerUp(0, {1, 1}); }, colors.normalColor,
                  HexButton::textColor, 1},
             Step{"latched", [&] { hex.Activated(true); }, colors.pressedColor, HexButton::textColor, 1},
         }) {
        s.act();
        // Gives the colour and scale changes time to finish before they are compared.
        t.run(0.25f);
        EXPECT_TRUE(nearColor(hex.bg->color, s.background)) << s.name;
        EXPECT_TRUE(nearColor(hex.iconObj->color, s.icon)) << s.name;
        EXPECT_FLOAT_EQ(hex.bg->node().rect().scale.x, s.scale) << s.name;
        // Background and outline must have the same scale at every stage, or the border would come
        // apart from the fill.
        EXPECT_FLOAT_EQ(hex.outline->node().rect().scale.x, s.scale) << s.name;
        EXPECT_FLOAT_EQ(hex.glow->visibility, s.glow) << s.name;
    }
}

TEST(HexButton, CounterProgressAndIconShowWhatIsSetAndHideWhenEmpty) {
    UiFixture t;
    HexButton& hex = HexButton::Create(t.scene.root(), "food", "food", "save", t.ui());
    // The setter argument is the bare icon name; the text wraps it as $icon:save while Icon()
    // still returns save.
    EXPECT_EQ(hex.iconObj->TemplateText(), "$icon:save");
    EXPECT_EQ(hex.Icon(), "save");
    hex.Counter("3");
    EXPECT_TRUE(hex.counterObj->node().activeSelf());
    // An empty string means no counter, so its node is switched off instead of showing a blank
    // badge. No frame is needed for this.
    hex.Counter("");
    EXPECT_FALSE(hex.counterObj->node().activeSelf());
    hex.Progress(0.4f);
    EXPECT_TRUE(hex.fillBg->node().activeSelf());
    EXPECT_FLOAT_EQ(hex.fillBg->node().getComponent<TeskClipper>()->Progress(), 0.4f);
    // Zero progress hides the fill entirely, while 0.4 above shows it and passes the same fraction
    // on to the clipper.
    hex.Progress(0);
    EXPECT_FALSE(hex.fillBg->node().activeSelf());
}

TEST(HexButtonGroup, TheCaptionNamesTheHoveredButtonAndComesBack) {
    UiFixture t;
    // The path in the table, stats then food then title, uses the ids given to the group and the
    // button below.
    t.assets.write("I18n/en.json", R"({"stats": {"food": {"title": "Food"}}})");
    I18n table{Resources({t.assets.path()})};
    // The translation table is global and this one is a local, so the previous one is kept and
    // restored at the end of the test.
    I18n& previous = Services::setI18n(table);
    HexButtonGroup& group = HexButtonGroup::Create(t.scene.root(), "stats", "<b>$0</b>", "Hugo's stats");
    HexButton& food = HexButton::Create(group.node(), "food", "food", "save", t.ui());
    t.fakeFonts(group.node());
    t.frame();
    t.hover(food.node());
    t.frame();
    EXPECT_EQ(group.caption->GetTemplateValue(0), "Food");
    t.leave();
    t.frame();
    // With nothing hovered, the caption's placeholder goes back to the text the group was created
    // with.
    EXPECT_EQ(group.caption->GetTemplateValue(0), "Hugo's stats");
    Services::setI18n(previous);
}

TEST(ButtonShaderSwitch, AClickTogglesWhenTheRuleAllowsAndNamesTheEntry) {
    // The first flag decides which number identifies the toggle to its listeners, the second
    // whether a click may change it at all.
    struct Case {
        bool feedSwitch, allowed;
        std::vector<std::pair<int, bool>> heard;
    };
    // With both numbers set, a feed switch reports its message tag 7 and an ordinary one its
    // filter index 2. When the rule refuses, nothing is reported and the box keeps its checked
    // icon and full opacity.
    for (const Case& c : {Case{true, true, {{7, false}}}, Case{false, true, {{2, false}}}, Case{true, false, {}}}) {
        UiFixture t;
        ButtonShaderSwitch& toggle = ButtonShaderSwitch::Create(t.scene.root(), "filter", "Chickens", t.ui());
        toggle.isMsgScreenFilterToggle = c.feedSwitch;
        toggle.messageIndexTag = 7;
        toggle.filterIndex = 2;
        // The rule is asked on a click; capturing the case by reference is fine because it
        // outlives the toggle of this round.
        toggle.clickToggles = [&c](const ButtonShaderSwitch&) { return c.allowed; };
        std::vector<std::pair<int, bool>> heard;
        toggle.onValueChanged.addListener([&](int index, bool on) { heard.emplace_back(index, on); });
        t.fakeFonts(toggle.node());
        t.frame();
        t.tap(toggle.button->node());
        t.run(0.3f);
        EXPECT_EQ(heard, c.heard) << c.feedSwitch << c.allowed;
        EXPECT_EQ(toggle.buttonText->TemplateText(),
                  c.allowed ? "<size=200%>$icon:checkbox_off" : "<size=200%>$icon:checkbox_on");
        EXPECT_FLOAT_EQ(toggle.buttonText->color.a, c.allowed ? toggle.alphaOff : toggle.alphaOn);
    }
}

TEST(ButtonShaderSwitch, GlowsAndBreathesWhileOnAndShinesOnceEachTimeItComesOn) {
    UiFixture t;
    ButtonShaderSwitch& toggle = ButtonShaderSwitch::Create(t.scene.root(), "filter", "Chickens", t.ui());
    t.fakeFonts(toggle.node());
    t.frame();
    // The glow, its shadow and the breathing animation have to be on together, so they are tested
    // as one.
    auto lit = [&] { return toggle.glowEffect->enabled() && toggle.glowShadow->enabled() && toggle.glowAnimation->running(); };
    EXPECT_TRUE(lit());
    EXPECT_TRUE(toggle.shine->enabled());
    // Two frames more than the sweep takes, so that it has certainly ended while the steady glow
    // goes on.
    t.run(toggle.shinyDuration + 2 * kDt);
    EXPECT_FALSE(toggle.shine->enabled()) << "one sweep only";
    EXPECT_TRUE(lit());

    toggle.Value(false);
    t.frame();
    EXPECT_FALSE(toggle.glowEffect->enabled() || toggle.glowShadow->enabled() || toggle.glowAnimation->running());
    EXPECT_FALSE(toggle.shine->enabled());
    // Coming on again starts a fresh shine, although the first sweep had already run out.
    toggle.Value(true);
    t.frame();
    EXPECT_TRUE(lit());
    EXPECT_TRUE(toggle.shine->enabled());
}
