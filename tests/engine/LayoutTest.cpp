/*
 * Lays out small scenes and compares where children land, and how tall lists grow, with numbers
 * worked out by hand. The row helper states a child's wishes through a LayoutElement, while
 * Paragraph and Text ask for a height that depends on the width they get. Results are valid only
 * after scene.step, and placed turns them into distances from the parent's top-left corner. The
 * last test counts measurements instead, so that nesting lists does not multiply the work.
 */
#include "InputFixture.hpp"

#include "text/FakeFonts.hpp"

#include "engine/text/Text.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/VerticalLayout.hpp"

#include <functional>

#include <gtest/gtest.h>

using namespace testing_input;

namespace {

// A wrapped text stand-in: the narrower, the taller (its area is fixed).
struct Paragraph : Component, LayoutSource {
    float area;
    explicit Paragraph(float a) : area(a) {}
    LayoutSizes layoutSizes(float width) override {
        // The last two values are the minimum and the preferred height. An unknown width of 0 asks
        // for no height instead of dividing by zero.
        return {50, 400, 10, width > 0 ? area / width : 0};
    }
};

Node& row(Node& list, const std::string& name, float preferredHeight, float preferredWidth = -1) {
    Node& n = list.addChild(name);
    auto& e = n.addComponent<LayoutElement>();
    e.preferredHeight = preferredHeight;
    e.preferredWidth = preferredWidth;
    return n;
}

// The child's rect in its parent's space after layout: distance from the parent's top-left corner.
struct Placed {
    float left, top, width, height;
};
// Rects have y pointing up and are relative to their node's own origin, so the child's local
// position is added first and the top is measured down from the parent's upper edge. With a parent
// rect from y -300 and 600 high, a child whose bottom is at 200 and height 100 gets top 300 - 300
// = 0. The node must have a parent.
Placed placed(const Node& child) {
    const Rect& parent = child.parent()->rect().rect;
    const RectTransform& r = child.rect();
    float x = r.localPosition.x + r.rect.x, y = r.localPosition.y + r.rect.y;
    return {x - parent.x, parent.y + parent.h - (y + r.rect.h), r.rect.w, r.rect.h};
}

void expectPlaced(const Node& child, Placed want) {
    Placed got = placed(child);
    EXPECT_NEAR(got.left, want.left, 0.01) << child.name();
    EXPECT_NEAR(got.top, want.top, 0.01) << child.name();
    EXPECT_NEAR(got.width, want.width, 0.01) << child.name();
    EXPECT_NEAR(got.height, want.height, 0.01) << child.name();
}

struct ListFixture {
    Scene scene;
    Node& list = box(scene.root(), "list", {0, 0}, {300, 600});
    VerticalLayout& layout = list.addComponent<VerticalLayout>();
};

} // namespace

// Padding is left, right, top, bottom, so rows are 300 - 10 - 20 = 270 wide. They start at 30,
// then 30 + 50 + 5 = 85, then 85 + 120 + 5 = 210, and the list becomes 350 high.
TEST(VerticalLayout, StacksPreferredHeightsWithPaddingSpacingAndFitsTheContent) {
    ListFixture t;
    t.layout.padding = {10, 20, 30, 40};
    t.layout.spacing = 5;
    auto& fitter = t.list.addComponent<ContentSizeFitter>();
    Node& a = row(t.list, "a", 50);
    // Inactive and ignored children take neither height nor spacing; if either did, b would not
    // start at 85.
    row(t.list, "hidden", 70).setActive(false);
    Node& overlay = row(t.list, "overlay", 80);
    overlay.getComponent<LayoutElement>()->ignoreLayout = true;
    overlay.rect().sizeDelta = {33, 33};
    Node& b = row(t.list, "b", 100);
    b.getComponent<LayoutElement>()->minHeight = 120; // min wins over a smaller preferred
    Node& text = t.list.addChild("text");
    text.addComponent<Paragraph>(27000); // 270 wide inside the padding: 100 tall
    t.scene.step(0.016f);

    expectPlaced(a, {10, 30, 270, 50});
    expectPlaced(b, {10, 85, 270, 120});
    expectPlaced(text, {10, 210, 270, 100});
    EXPECT_EQ(overlay.rect().sizeDelta, (Vec2{33, 33})); // untouched
    EXPECT_NEAR(t.list.rect().size().y, 30 + 50 + 5 + 120 + 5 + 100 + 40, 0.01);

    // Growing a row regrows the list in the same frame.
    b.getComponent<LayoutElement>()->minHeight = 200;
    t.scene.step(0.016f);
    EXPECT_NEAR(t.list.rect().size().y, 30 + 50 + 5 + 200 + 5 + 100 + 40, 0.01);
    // Only minimum heights count now: nothing for a, 200 for b and the 10 that Paragraph gives,
    // which makes 290 with padding and spacing.
    fitter.verticalFit = FitMode::MinSize;
    t.scene.step(0.016f);
    EXPECT_NEAR(t.list.rect().size().y, 30 + 0 + 5 + 200 + 5 + 10 + 40, 0.01); // a has no min height
}

// The group has no LayoutElement, so its height can only come from its own list: 4 + 20 + 30 = 54.
// The next row then starts at 54 + 10 = 64.
TEST(VerticalLayout, NestedListsReportTheirStackAsPreferredSize) {
    ListFixture t;
    t.layout.spacing = 10;
    Node& group = t.list.addChild("group");
    auto& inner = group.addComponent<VerticalLayout>();
    inner.padding.top = 4;
    row(group, "g1", 20);
    row(group, "g2", 30);
    Node& after = row(t.list, "after", 40);
    t.scene.step(0.016f);
    expectPlaced(group, {0, 0, 300, 54});
    expectPlaced(*group.child(1), {0, 24, 300, 30});
    expectPlaced(after, {0, 64, 300, 40});
}

namespace {
struct AlignCase {
    HorizontalAlignment x;
    VerticalAlignment y;
    // Expected corner of the first child; the second lies 100 lower.
    float left, top;
};
class Alignment : public ::testing::TestWithParam<AlignCase> {};
} // namespace

TEST_P(Alignment, PlacesNarrowChildrenAndShortStacks) {
    const AlignCase& c = GetParam();
    ListFixture t;
    // Stretched rows would fill the width and leave nothing to align. At their preferred 100 by
    // 100, two rows leave 200 free across and 400 down, of which centre and middle take half.
    t.layout.expandChildWidth = false;
    t.layout.alignX = c.x;
    t.layout.alignY = c.y;
    Node& a = row(t.list, "a", 100, 100);
    Node& b = row(t.list, "b", 100, 100);
    b.rect().pivot = {0, 0}; // pivots do not move the placement
    t.scene.step(0.016f);
    expectPlaced(a, {c.left, c.top, 100, 100});
    expectPlaced(b, {c.left, c.top + 100, 100, 100});
}

INSTANTIATE_TEST_SUITE_P(Cases, Alignment,
                         ::testing::Values(AlignCase{HorizontalAlignment::Left, VerticalAlignment::Top, 0, 0},
                                           AlignCase{HorizontalAlignment::Center, VerticalAlignment::Middle, 100, 200},
                                           AlignCase{HorizontalAlignment::Right, VerticalAlignment::Bottom, 200, 400}));

// The list still stacks its children but leaves their sizes alone. What it reports upwards is
// built from those sizes: heights add up to 70 + 30 = 100, and the wider child gives the width of
// 120.
TEST(VerticalLayout, UncontrolledAxesKeepTheChildrenOwnSizes) {
    ListFixture t;
    t.layout.controlChildWidth = false;
    t.layout.controlChildHeight = false;
    Node& a = box(t.list, "a", {}, {120, 70});
    Node& b = box(t.list, "b", {}, {80, 30});
    t.scene.step(0.016f);
    expectPlaced(a, {0, 0, 120, 70});
    expectPlaced(b, {0, 70, 80, 30});
    LayoutSizes sizes = layoutSizesOf(t.list, 300);
    EXPECT_EQ(sizes.preferredHeight, 100);
    EXPECT_EQ(sizes.preferredWidth, 120);
}

TEST(VerticalLayout, TextsAskForTheirHeightWrappedAtTheWidthTheyGet) {
    // FakeFonts at size 20: a character is 10 units wide, a line 20 high.
    struct Case { bool expand; float listWidth, width, height; };
    // The text has 15 characters, so it is 150 wide unwrapped. At 100, two words fit but a third
    // would need 110; at 45, one word takes 30 and two would need 70.
    const Case cases[] = {
        {true, 300, 300, 20},  // one line
        {true, 100, 100, 40},  // "aaa bbb " / "ccc ddd"
        {true, 45, 45, 80},    // a word a line
        {false, 100, 150, 20}, // a list that does not stretch its rows gives the unwrapped width
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "expand " << c.expand << " width " << c.listWidth);
        // Declared before the scene, so the fonts are destroyed after the texts that were given
        // them.
        engine::testing::FakeFonts fonts;
        Scene scene;
        Node& list = box(scene.root(), "list", {0, 0}, {c.listWidth, 600});
        list.addComponent<VerticalLayout>().expandChildWidth = c.expand;
        list.addComponent<ContentSizeFitter>();
        // The text sits in a list within the list, so its wrapped height has to pass through two
        // levels before the outer fitter sees it.
        Node& rowNode = list.addChild("row");
        rowNode.addComponent<VerticalLayout>();
        Text& text = rowNode.addChild("text").addComponent<Text>();
        text.setFonts(fonts);
        text.setFontSize(20);
        text.setText("aaa bbb ccc ddd");
        scene.step(0.016f);
        expectPlaced(rowNode, {0, 0, c.width, c.height});
        expectPlaced(text.node(), {0, 0, c.width, c.height});
        EXPECT_NEAR(list.rect().size().y, c.height, 0.01);

        text.setText("aaa bbb ccc ddd\naaa bbb ccc ddd aaa bbb ccc ddd");
        scene.step(0.016f);
        // Compared with the text's own wish at its final width. A row still sized for the old text
        // would fail here and in the next check.
        EXPECT_NEAR(placed(rowNode).height, text.preferredHeight(), 0.01) << "a new text regrows its row";
        EXPECT_GT(placed(rowNode).height, c.height);
    }
}

namespace {
// Counts how often the layouts measure its node; it asks for no size itself.
struct MeasureProbe : Component, LayoutSource {
    int count = 0;
    LayoutSizes layoutSizes(float) override {
        ++count;
        return {};
    }
};
} // namespace

TEST(VerticalLayout, NestedScrollListsMeasureEachNodeOnceAFrame) {
    engine::testing::FakeFonts fonts;
    Scene scene;
    Node& viewport = box(scene.root(), "viewport", {0, 0}, {400, 300});
    Node& content = *addScrollList(viewport).content;
    // The content is probed as well, not just the nodes below it.
    std::vector<MeasureProbe*> probes{&content.addComponent<MeasureProbe>()};
    std::vector<Text*> texts;
    // Three levels of nested lists under the content, each holding three; three texts at the bottom.
    std::function<void(Node&, int)> fill = [&](Node& parent, int depth) {
        for (int i = 0; i < 3; ++i) {
            Node& n = parent.addChild("n" + std::to_string(i));
            probes.push_back(&n.addComponent<MeasureProbe>());
            if (depth > 0) {
                n.addComponent<VerticalLayout>().spacing = 2;
                fill(n, depth - 1);
                continue;
            }
            // emplace_back returns the stored pointer, which is dereferenced at once.
            Text& text = *texts.emplace_back(&n.addComponent<Text>());
            text.setFonts(fonts);
            text.setText(i == 0 ? "a text long enough to wrap at least once in this list" : "short");
        }
    };
    fill(content, 3);
    for (int frame = 0; frame < 3; ++frame) {
        // Reset before each step, so the count is per frame; later frames, in which no text has
        // changed, are held to the same limit.
        for (auto* probe : probes) probe->count = 0;
        scene.step(0.016f);
        // A list that measured its children twice would double the count at each level, up to 16
        // for the texts four levels down.
        for (auto* probe : probes) EXPECT_EQ(probe->count, 1) << probe->node().path() << ", frame " << frame;
    }
    float heights = 0;
    for (auto* text : texts) heights += text->preferredHeight();
    // Makes sure that the long text really wraps, as otherwise heights that depend on width would
    // go untested.
    EXPECT_GT(texts[0]->preferredHeight(), texts[1]->preferredHeight());
    // There are 3 + 9 + 27 lists below the content, each with two gaps of 2 between its three
    // children, which adds 156 to the text heights. The content itself adds no spacing.
    EXPECT_NEAR(content.rect().size().y, heights + 2 * (2 * 3 + 2 * 9 + 2 * 27), 0.01) << "the lists stack their texts";
}
