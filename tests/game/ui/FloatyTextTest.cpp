/*
 * Checks short-lived texts that rise from a point in a container: one kind fades and destroys
 * itself, the sticky kinds settle and stay until their container is emptied. The tests spawn texts
 * in one shared container node, run the clock to a chosen moment and read position, scale and
 * opacity. The number of children in the container tells which texts still exist, and a destroyed
 * one is looked for only after a further frame.
 */
#include "UiFixture.hpp"

#include "game/ui/FloatyText.hpp"
#include "game/ui/TooltipOnHover.hpp"

#include <gtest/gtest.h>

using namespace testing_ui;

namespace {

// The base fixture is built before the members, so the scene exists by the time the container is
// added to it.
struct FloatyScene : UiFixture {
    Node& container = scene.root().addChild("stats");
    FloatyScene() { container.rect().sizeDelta = {1200, 600}; }
    float alphaOf(TeskText& text) { return text.color.a; }
};

} // namespace

TEST(FloatyText, RisesFadesAndDestroysItself) {
    FloatyScene t;
    FloatyText& floaty = FloatyText::Create("+3", t.container, 1.0f, 100, 50);
    Node& node = floaty.node();
    Group& group = *node.getComponent<Group>();
    t.fakeFonts(t.container);
    // Halfway through the one-second life the text must be strictly between its start at y = 50
    // and the full rise, and partly transparent.
    t.run(0.5f);
    ASSERT_EQ(t.container.childCount(), 1u);
    EXPECT_GT(node.rect().anchoredPosition.y, 50);
    EXPECT_LT(node.rect().anchoredPosition.y, 50 + FloatyText::kRise);
    EXPECT_GT(group.alpha, 0);
    EXPECT_LT(group.alpha, 1);
    // One frame beyond the full second, so that rounding in the summed frame times cannot leave
    // the text just short of its end.
    t.run(0.5f + kDt);
    EXPECT_EQ(t.container.childCount(), 0u);
}

TEST(FloatyTextStickyMixable, SettlesFaintAndLightsUpUnderThePointer) {
    FloatyScene t;
    auto& mixable = FloatyTextStickyMixable::Create("+2 food", t.container, 0.5f, 0, 0, t.ui());
    t.fakeFonts(t.container);
    // Runs past the half-second animation, so the values below are the resting ones.
    t.run(0.75f);
    EXPECT_NEAR(t.alphaOf(*mixable.textComponent), FloatyTextStickyMixable::fadedAlpha, 1e-4);
    EXPECT_FLOAT_EQ(mixable.node().rect().scale.x, 0.5625f);
    // It was created at y = 0, so its resting height equals the whole rise.
    EXPECT_FLOAT_EQ(mixable.node().rect().anchoredPosition.y, FloatyText::kRise);

    t.hover(mixable.node());
    t.run(0.5f);
    EXPECT_NEAR(t.alphaOf(*mixable.textComponent), 1, 1e-4);
    // The lit state lasts only as long as the hover: once the pointer is gone the text fades back
    // to its faint level.
    t.leave();
    t.run(0.5f);
    EXPECT_NEAR(t.alphaOf(*mixable.textComponent), FloatyTextStickyMixable::fadedAlpha, 1e-4);
}

TEST(FloatyTextSticky, ArrivesWhereItWasSentAndACountedValueSettlesFromLarger) {
    FloatyScene t;
    auto& sticky = FloatyTextSticky::Create("Paranoia", t.container, 0.5f, 10, 20, 100, -40, 0.5f, 1.25f, t.ui());
    auto& dice = FloatyTextSticky::CreateWithTweenValue("+$0", 60, t.container, 1.0f, 0, 0, t.ui());
    // Read before any frame has run: the counted text gets its larger scale at creation and
    // shrinks to 1 from there.
    EXPECT_FLOAT_EQ(dice.node().rect().scale.x, 1.5f);
    t.fakeFonts(t.container);
    // Longer than the slower of the two animations, which takes one second.
    t.run(1.25f);
    // The second pair of numbers is an offset from the start, not a target: 10 + 100 = 110 and 20
    // - 40 = -20.
    EXPECT_EQ(sticky.node().rect().anchoredPosition, (Vec2{110, -20}));
    EXPECT_FLOAT_EQ(sticky.node().rect().scale.x, 1.25f);
    EXPECT_NEAR(sticky.textComponent->color.a, 1, 1e-4);
    EXPECT_EQ(dice.textComponent->GetTemplateValue(0), "60");
    EXPECT_FLOAT_EQ(dice.node().rect().scale.x, 1);
}

TEST(FloatyTexts, DestroyAllInContainerTakesOnlyItsOwnKindInactiveOnesToo) {
    FloatyScene t;
    auto& shown = FloatyTextSticky::Create("a", t.container, 1, 0, 0, 0, 0, 1, 1, t.ui());
    auto& hidden = FloatyTextSticky::Create("b", t.container, 1, 0, 0, 0, 0, 1, 1, t.ui());
    // An inactive text must be found as well, or it would stay behind in the container.
    hidden.node().setActive(false);
    auto& tip = shown.node().addComponent<TooltipOnHover>(t.ui());
    tip.GetContentCallback = [] { return nullptr; };
    FloatyTextStickyMixable::Create("c", t.container, 1, 0, 0, t.ui());
    t.container.addChild("frame");
    t.fakeFonts(t.container);
    t.frame();

    FloatyTextSticky::DestroyAllInContainer(t.container);
    // The tooltip callback is cleared within the call itself, before the next frame takes the
    // nodes out of the container.
    EXPECT_FALSE(tip.GetContentCallback);
    t.frame();
    // The mixable text and the plain frame node remain, since each kind clears only its own.
    ASSERT_EQ(t.container.childCount(), 2u);
    FloatyTextStickyMixable::DestroyAllInContainer(t.container);
    t.frame();
    ASSERT_EQ(t.container.childCount(), 1u);
    EXPECT_EQ(t.container.child(0)->name(), "frame");
}
