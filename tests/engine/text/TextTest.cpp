/*
 * Tests the Text component at two levels. Measuring and layout reuse run on FakeStage, whose
 * fixed-width fonts make sizes easy to work out and whose request counter reveals a new layout.
 * Drawing runs on TextStage, which renders with the build's fonts so that tests can read back
 * pixels or the renderer's vertices. In both, properties are changed first and the results read
 * after a layout or a draw.
 */
#include "FakeFonts.hpp"
#include "TextFixture.hpp"

#include "engine/scene/Group.hpp"

#include <functional>

using namespace engine;
using namespace engine::testing;

namespace {

// A text on a 1920 x 1080 scene (one unit, one pixel) with FakeFonts: at size 20 a character is
// 10 units wide and a line 20 high.
struct FakeStage {
    FakeStage() {
        scene.setViewport({1920, 1080});
        Node& n = scene.root().addChild("label");
        // 75 units hold seven characters, so "aaa bbb ccc" wraps after "bbb" and the trailing
        // space does not count.
        n.rect().sizeDelta = {75, 100};
        text = &n.addComponent<Text>();
        text->setFonts(fonts);
        text->setFontSize(20);
        // Gives the label its rect before a test asks for anything that depends on the width.
        scene.layout();
    }
    Scene scene;
    FakeFonts fonts;
    // Points at the component added to the label node in `scene`, so it is valid only as long as
    // that node is.
    Text* text;
};

} // namespace

TEST(Text, MeasuresPreferredSizesLinesAndTheVisiblePart) {
    FakeStage s;
    s.text->setText("aaa <b>bbb</b> ccc");
    // Tags take no room: 11 characters of 10 units, regardless of the 75 unit rect.
    EXPECT_FLOAT_EQ(s.text->preferredWidth(), 110);  // unwrapped
    EXPECT_FLOAT_EQ(s.text->preferredHeight(), 40);  // two lines at the rect's width
    EXPECT_EQ(s.text->lineWidths(), (std::vector<float>{70, 30}));
    EXPECT_EQ(s.text->characterCount(), 11u);
    // The widest line counts, here "aaa bbb" with 70.
    EXPECT_FLOAT_EQ(s.text->renderedWidth(), 70);
    s.text->maxVisibleCharacters = 2;
    EXPECT_FLOAT_EQ(s.text->renderedWidth(), 20);
    // Zero hides everything; it does not mean "no limit".
    s.text->maxVisibleCharacters = 0;
    EXPECT_FLOAT_EQ(s.text->renderedWidth(), 0);

    // Twice the canvas scale: pixels double, reference units stay.
    s.scene.setViewport({3840, 2160});
    // The visible limit is still 0 here, so the preferred width also counts hidden characters.
    EXPECT_FLOAT_EQ(s.text->preferredWidth(), 110);
    EXPECT_EQ(s.text->layout().glyphs[0].pixelSize, 40);

    s.text->setWrapping(false);
    EXPECT_EQ(s.text->lineWidths().size(), 1u);
}

TEST(Text, LaysOutAgainOnlyWhenTextSizeOrWidthChange) {
    FakeStage s;
    s.text->setText("aaa bbb ccc");
    s.text->layout();
    // Laying out asks the fonts for faces, so an unchanged count later proves that the kept layout
    // was used.
    int requests = s.fonts.faceRequests;
    s.text->layout();
    s.text->preferredHeight();
    s.text->lineWidths();
    s.text->color = Color::rgb(0xFF0000);
    s.text->setText("aaa bbb ccc");
    s.text->layout();
    EXPECT_EQ(s.fonts.faceRequests, requests); // nothing that matters changed

    struct Change {
        const char* what;
        std::function<void(FakeStage&)> apply;
    };
    // The changes pile up on one stage, so those after the first work on "other". The width change
    // lays out the scene as well, because the new size has to reach the rect first.
    const Change changes[] = {
        {"text", [](FakeStage& f) { f.text->setText("other"); }},
        {"size", [](FakeStage& f) { f.text->setFontSize(30); }},
        {"bold", [](FakeStage& f) { f.text->setBold(true); }},
        {"spacing", [](FakeStage& f) { f.text->setCharacterSpacing(5); }},
        {"width", [](FakeStage& f) { f.text->node().rect().sizeDelta.x = 200, f.scene.layout(); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Taken anew for each change, so requests made by an earlier one cannot make this one
        // pass.
        int before = s.fonts.faceRequests;
        c.apply(s);
        s.text->layout();
        EXPECT_GT(s.fonts.faceRequests, before);
    }
}

TEST(Text, DrawsInItsColourTimesTheGroupOpacityAndKeepsToItsRect) {
    TextStage stage(1920, 1080);
    Text& plain = stage.place("\uE912", 100, 100, 400, 100, 80); // a solid square icon outline
    Text& faded = stage.place("\uE912", 100, 300, 400, 100, 80);
    faded.node().addComponent<Group>().alpha = 0.5f;
    // Both white, so the group's alpha is the only difference between the two icons.
    plain.color = faded.color = Color::rgb(0xFFFFFF);
    Text& cut = stage.place("<b>visible</b>\n<b>cut off</b>", 100, 500, 400, 60, 40);
    cut.overflow = TextOverflow::Truncate;
    Text& typed = stage.place("<b>HHHH</b>", 100, 700, 400, 100, 40);
    typed.maxVisibleCharacters = 2;
    // One draw serves all the checks below, so every property has to be set before it.
    stage.draw();

    // The icon at its brightest: full white, and half-way to the teal ground under the group.
    auto brightest = [&](int y0) {
        // Red separates icon from ground best: the ground has only 0x02 of it, the white icon
        // 0xFF.
        int best = 0;
        for (int y = y0; y < y0 + 100; ++y)
            for (int x = 100; x < 200; ++x) best = std::max(best, int(stage.at(x, y).r));
        return best;
    };
    EXPECT_GT(brightest(100), 0xF8);
    // Half opacity mixes the two evenly: (255 + 2) / 2 = 128, give or take 6 for rounding and
    // edges.
    EXPECT_NEAR(brightest(300), (0xFF + 0x02) / 2, 6);

    // Truncated: only the first line is drawn.
    const TextLayout& c = cut.layout();
    // Truncating affects drawing only: the layout still has its second line, whose top is turned
    // into window pixels here.
    float secondTop = cut.layoutToWindow().apply({0, c.lines[1].top}).y;
    EXPECT_GT(stage.inkIn(100, 500, 500, int(secondTop)), 50);
    EXPECT_EQ(stage.inkIn(100, int(secondTop) + 2, 500, int(secondTop + c.lines[1].height)), 0);

    // Typewriter: two letters of four.
    const TextLayout& t = typed.layout();
    // The hidden third letter is laid out too, so its position marks where ink has to stop. The
    // pixel left out on either side keeps the border column out of both counts.
    float third = typed.layoutToWindow().apply({t.glyphs[2].x, 0}).x;
    EXPECT_GT(stage.inkIn(100, 700, int(third) - 1, 800), 50);
    EXPECT_EQ(stage.inkIn(int(third) + 1, 700, 600, 800), 0);
}

TEST(Text, PlainModeShowsTagsAsTheyStand) {
    FakeStage s;
    s.text->setText("<b>x</b>");
    EXPECT_EQ(s.text->characterCount(), 1u);
    // Switching the mode parses the same text again, with no new setText: the three characters of
    // "<b>", the x and the four of "</b>" make eight.
    s.text->setRichText(false);
    EXPECT_EQ(s.text->characterCount(), 8u);
    EXPECT_FALSE(s.text->parsed().style(1).bold);
}

TEST(Text, KeptQuadsFollowEveryChangeThatShows) {
    TextStage stage(1920, 1080); // one unit, one pixel
    stage.renderer.rasteriseOnDemand = true;
    Text& text = stage.place("Hens <u>lay</u>", 20, 20, 600, 100, 40);
    Group& group = text.node().addComponent<Group>();
    auto drawn = [&] {
        stage.draw();
        auto v = stage.renderer.drawList().vertices();
        // Copied out so that this frame's vertices can still be compared after the next draw.
        return std::vector<SDL_Vertex>(v.begin(), v.end());
    };
    const std::vector<SDL_Vertex> first = drawn();
    // A quad has four vertices, so seven letters give 28 and anything beyond that comes from the
    // underline; the space adds none.
    ASSERT_GT(first.size(), 7u * 4) << "seven letters and the underline";
    EXPECT_EQ(drawn().size(), first.size());

    struct Case {
        const char* change;
        std::function<void()> apply;
        size_t vertices;
        // Called for each vertex with its state after the previous change and after this one.
        std::function<bool(const SDL_Vertex& before, const SDL_Vertex& now)> holds;
    };
    auto same = [](const SDL_Vertex& a, const SDL_Vertex& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y && a.color.r == b.color.r && a.color.a == b.color.a;
    };
    // The order matters, as every row starts from the state the one before left. Alpha 0.5 gives
    // 127.5, rounded to 128. Four letters leave "Hens", 16 vertices without the underline, and
    // "Hen" leaves 12, still under the limit of four.
    const Case cases[] = {
        {"moved 6 px right", [&] { text.node().rect().anchoredPosition.x += 6; }, first.size(),
         [](const SDL_Vertex& a, const SDL_Vertex& b) { return b.position.x == a.position.x + 6 && b.position.y == a.position.y; }},
        {"recoloured", [&] { text.color = Color::rgb(0xD5E26C); }, first.size(),
         [](const SDL_Vertex&, const SDL_Vertex& b) { return b.color.r == 0xD5 && b.color.g == 0xE2; }},
        {"faded", [&] { group.alpha = 0.5f; }, first.size(), [](const SDL_Vertex&, const SDL_Vertex& b) { return b.color.a == 128; }},
        {"typed out to four letters", [&] { text.maxVisibleCharacters = 4; }, 4 * 4, same},
        {"given a shorter text", [&] { text.setText("Hen"); }, 3 * 4, same},
    };
    std::vector<SDL_Vertex> before = first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        std::vector<SDL_Vertex> now = drawn();
        // Has to stop the test on a mismatch: the loop below indexes `before` by the new count,
        // which stays in range because the expected counts never grow from row to row.
        ASSERT_EQ(now.size(), c.vertices);
        for (size_t i = 0; i < now.size(); ++i) EXPECT_TRUE(c.holds(before[i], now[i])) << "vertex " << i;
        before = now;
    }
}

TEST(Text, IsLeftOutOnlyWhenItsLinesLieOutsideTheWindow) {
    struct Case {
        const char* markup;
        TextAlign align;
        // At y -150 the rect ends 50 pixels above the window, and at x 1950 it starts 30 pixels
        // beyond the right edge. Whether the text is drawn therefore depends on where its lines
        // reach, not on the rect.
        float x, y; // of a 300 x 100 pixel rect
        bool drawn;
    };
    const Case cases[] = {
        {"one line", TextAlign::Left, 20, -150, false},
        {"a\na\na\na\na\na\na\na", TextAlign::Left, 20, -150, true}, // lines overflowing down into view
        {"<nobr>a line far wider than its rect</nobr>", TextAlign::Right, 1950, 20, true}, // reaching left
        {"<nobr>a line far wider than its rect</nobr>", TextAlign::Left, 1950, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        // A new stage per case, so the triangles counted belong to this text alone.
        TextStage stage(1920, 1080);
        stage.renderer.rasteriseOnDemand = true;
        Text& text = stage.place(c.markup, c.x, c.y, 300, 100, 40);
        // Set after place() has laid out the scene; draw() steps the scene again, so the new
        // alignment counts.
        text.setAlignment(c.align);
        stage.draw();
        EXPECT_EQ(stage.renderer.drawList().triangleCount() > 0, c.drawn);
    }
}
