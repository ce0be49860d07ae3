/*
 * Exercises small UI pieces on a real scene: a clip that follows a progress value, hover scaling,
 * a click animation, a hoverable sprite and a highlighted stat. Each test builds a fixture, adds
 * components to nodes, feeds pointer input and advances time, then reads back scales, colours,
 * flags or recorded events. Input is followed by a frame or a timed run wherever the expected
 * result needs one.
 */
#include "UiFixture.hpp"

#include "engine/effects/Pulse.hpp"
#include "engine/effects/Shine.hpp"
#include "engine/effects/SoftUnderlay.hpp"
#include "game/ui/HighlightableStat.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/HoverEffects.hpp"
#include "game/ui/InteractableSprite.hpp"
#include "game/ui/TeskButton.hpp"
#include "game/ui/TeskClipper.hpp"

#include <gtest/gtest.h>

using namespace testing_ui;

namespace {
Node& boxAt(Node& parent, const char* name, Vec2 at) {
    Node& n = parent.addChild(name);
    n.rect().anchoredPosition = at;
    n.rect().sizeDelta = {200, 200};
    return n;
}
} // namespace

TEST(TeskClipper, ClipsToTheLowerPartOfItsRectClamped) {
    UiFixture t;
    TeskClipper& clipper = boxAt(t.scene.root(), "fill", {}).addComponent<TeskClipper>();
    // Adding the clipper must also put a RectMask on the node, because the result is dereferenced
    // without a null check.
    auto& mask = *clipper.node().getComponent<RectMask>();
    // Values outside 0 to 1 are clamped, so 1.5 reads back as 1 and -1 as 0, and the mask gets the
    // clamped height too.
    for (auto [set, shown] : {std::pair{0.25f, 0.25f}, {1.5f, 1.f}, {-1.f, 0.f}}) {
        clipper.Progress(set);
        EXPECT_FLOAT_EQ(clipper.Progress(), shown);
        EXPECT_EQ(mask.area, (Rect{0, 0, 1, shown}));
    }
    clipper.Progress(0.5f);
    t.frame();
    Vec2 corners[4];
    mask.clipCorners(corners);
    // The lower edge stays (window y grows downwards): the top comes down to the middle.
    EXPECT_EQ(corners[0], (Vec2{860, 640}));
    // The box spans y 440 to 640, so a progress of 0.5 leaves 540 to 640 visible, and this corner
    // is at its upper right.
    EXPECT_EQ(corners[2], (Vec2{1060, 540}));
}

TEST(ScaleOnHover, GrowsItsControlWhileThePointerIsOverItWithoutTakingItsClicks) {
    UiFixture t;
    Node& n = boxAt(t.scene.root(), "picture", {});
    auto& button = n.addComponent<TeskButton>(t.ui());
    n.addComponent<ScaleOnHover>();
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });
    t.frame();
    t.hover(n);
    t.run(0.25f);
    EXPECT_FLOAT_EQ(n.rect().scale.x, 1.1f);
    // The button shares its node with the hover effect, so this tap shows that the effect leaves
    // the click to the button.
    t.tap(n);
    t.frame();
    EXPECT_EQ(clicks, 1);
    t.leave();
    t.run(0.25f);
    EXPECT_FLOAT_EQ(n.rect().scale.x, 1);
}

TEST(UiEffectsImageButtonClick, PopsOnceShinesAndSettlesABreathingParent) {
    UiFixture t;
    Node& button = boxAt(t.scene.root(), "button", {});
    auto& shadow = button.addComponent<Shadow>();
    shadow.offset = {1, 1};
    shadow.setEnabled(false);
    auto& pulse = button.addComponent<Pulse>();
    pulse.peakShadowOffset = Vec2{3, 3};
    Node& icon = boxAt(button, "icon", {});
    auto& shine = icon.addComponent<Shine>();
    shine.setEnabled(false);
    auto& pop = icon.addComponent<UiEffectsImageButtonClick>();
    t.frame();
    pulse.play();
    pop.StartAnimation();
    // After 0.2 seconds the icon stands at its peak scale, and the shine and shadow that were
    // switched off above are on.
    t.run(0.2f);
    EXPECT_FLOAT_EQ(pop.node().rect().scale.x, UiEffectsImageButtonClick::kPop);
    EXPECT_TRUE(shine.enabled());
    EXPECT_TRUE(shadow.enabled());
    pop.StartAnimation(); // ignored: still running
    // Long enough for the way back from the peak, one full breath of the parent and one pass of
    // the shine.
    t.run(0.2f + pulse.period + shine.duration);
    EXPECT_FALSE(pop.running());
    EXPECT_FLOAT_EQ(pop.node().rect().scale.x, 1);
    // The breathing parent settled with its shadow at rest, and the shine went off once it had run.
    EXPECT_FALSE(pulse.running());
    EXPECT_EQ(shadow.offset, (Vec2{2, 2}));
    EXPECT_FALSE(shine.enabled());
}

TEST(InteractableSprite, HoverOnceClickWhileHoveredAndLetGoWhenHidden) {
    UiFixture t;
    Node& n = boxAt(t.scene.root(), "chicken", {});
    auto& sprite = n.addComponent<InteractableSprite>();
    std::vector<std::string> events;
    sprite.onHover.addListener([&] { events.push_back("hover"); });
    sprite.onHoverOff.addListener([&] { events.push_back("off"); });
    sprite.onClick.addListener([&] { events.push_back("click"); });
    t.frame();
    t.tap(n);
    t.frame();
    // The move stays inside the 200 by 200 box, so it must not raise a second hover.
    t.input.pointerMove(0, t.centreOf(n) + Vec2{5, 5});
    t.frame();
    // Hiding the node raises the hover-off event at once: no frame runs before the events are
    // compared.
    n.setActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"hover", "click", "off"}));
}

TEST(HighlightableStat, LightsUpTheValueAndNameAndPutsTheirColoursBack) {
    UiFixture t;
    auto& stat = t.scene.root().addChild("food").addComponent<HighlightableStat>();
    TeskText& value = TeskText::Create("12", {}, stat.node(), "value");
    TeskText& name = TeskText::Create("Food", {}, stat.node(), "name");
    name.color = palette::grey;
    stat.valueText = value;
    stat.nameText = name;
    stat.Highlight();
    stat.Highlight(); // the colours from before the first highlight are kept
    EXPECT_EQ(value.color, TeskText::COLOR2HI);
    EXPECT_EQ(name.color, TeskText::COLOR1HI);
    stat.Restore();
    EXPECT_EQ(value.color, TeskText::COLOR2);
    // Had the second Highlight() recorded the colours again, the name would come back as COLOR1HI
    // instead of grey.
    EXPECT_EQ(name.color, palette::grey);
}
