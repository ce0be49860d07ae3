// Layout with FakeFonts: at size 20 and scale 1 every character is 10 px wide and lines are 20 px.
#include "FakeFonts.hpp"

#include "engine/text/TextLayout.hpp"
#include "engine/text/Utf8.hpp"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::testing;

namespace {

TextLayout lay(const std::string& markup, float width, TextAlign align = TextAlign::Left, float scale = 1) {
    static FakeFonts fonts;
    TextLayoutSettings s;
    s.fontSize = 20;
    s.scale = scale;
    s.width = width;
    s.align = align;
    return layoutText(parseRichText(markup), s, fonts);
}

// The characters of each line, trailing spaces included, as UTF-8.
std::vector<std::string> lines(const std::string& markup, float width) {
    RichText rich = parseRichText(markup);
    TextLayout layout = lay(markup, width);
    std::vector<std::string> out;
    for (const auto& line : layout.lines) {
        std::u32string chars = rich.chars.substr(line.firstChar, line.endChar - line.firstChar);
        out.push_back(utf8::fromUtf32(chars));
    }
    return out;
}

using Lines = std::vector<std::string>;

} // namespace

TEST(TextLayout, WrapsAtSpacesAndNeverInsideNobr) {
    struct Case {
        const char* markup;
        float width;
        Lines expected;
    };
    const Case cases[] = {
        {"aaa bbb ccc", 75, {"aaa bbb ", "ccc"}},
        {"aaa bbb ccc", 70, {"aaa bbb ", "ccc"}},       // a line may end exactly at the width
        {"aaa bbb ccc", 0, {"aaa bbb ccc"}},            // no width: no wrapping
        {"aaa   bbb", 50, {"aaa   ", "bbb"}},            // spaces stay at the end of the line
        {"aa <nobr>bb cc</nobr> dd", 60, {"aa ", "bb cc ", "dd"}},
        {"<nobr>aaaa bbbb</nobr> c", 50, {"aaaa bbbb ", "c"}}, // longer than the line: overflows whole
        {"x<nobr>aaaa</nobr>", 30, {"x", "aaaa"}},       // a nobr span may start a new line
        {"aaaaaaaaaa", 35, {"aaa", "aaa", "aaa", "a"}},   // a too long word breaks between letters
        {"well-known words", 60, {"well-", "known ", "words"}},
        {"views 10 000+", 100, {"views 10 ", "000+"}},
        {"views 10\xC2\xA0" "000+", 100, {"views ", "10\xC2\xA0" "000+"}}, // a no-break space joins like a letter
        {"a\n\nb", 100, {"a\n", "\n", "b"}},
        {"a\n", 100, {"a\n", ""}},
        {"", 100, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(lines(c.markup, c.width), c.expected);
    }
}

TEST(TextLayout, MeasuresLinesWithoutTrailingSpaces) {
    TextLayout l = lay("aaa bbb ccc", 75);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_FLOAT_EQ(l.lines[0].width, 70);
    EXPECT_FLOAT_EQ(l.lines[1].width, 30);
    EXPECT_FLOAT_EQ(l.width, 70);
    EXPECT_FLOAT_EQ(l.height, 40);
    EXPECT_FLOAT_EQ(l.lines[1].top, 20);
    EXPECT_FLOAT_EQ(l.lines[1].baseline, 36);
    // Typewriter: only the first five characters ("aaa b") count.
    EXPECT_FLOAT_EQ(l.visibleWidth(5), 50);
    EXPECT_FLOAT_EQ(l.visibleWidth(0), 0);
}

TEST(TextLayout, AlignsEachLineInTheBox) {
    struct Case {
        const char* markup;
        TextAlign align;
        std::vector<float> lefts;
    };
    const Case cases[] = {
        {"aa", TextAlign::Left, {0}},
        {"aa", TextAlign::Center, {40}},
        {"aa", TextAlign::Right, {80}},
        {"aa\n<align=right>bbbb\n</align>c", TextAlign::Center, {40, 60, 45}},
        {"<align=\"center\">aaaaaaaaaa bb</align>", TextAlign::Left, {0, 40}}, // wrapped lines keep it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        TextLayout l = lay(c.markup, 100, c.align);
        ASSERT_EQ(l.lines.size(), c.lefts.size());
        for (size_t i = 0; i < c.lefts.size(); ++i) EXPECT_FLOAT_EQ(l.lines[i].left, c.lefts[i]) << i;
        EXPECT_FLOAT_EQ(l.glyphs[l.lines[0].firstChar].x, c.lefts[0]);
    }
}

TEST(TextLayout, RunsSetSizeOffsetSpacingAndLineHeight) {
    // The line holding a double-size run is as high as that run; the next one is not.
    TextLayout l = lay("a<size=200%>b</size>\nc", 0);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_FLOAT_EQ(l.lines[0].height, 40);
    EXPECT_FLOAT_EQ(l.lines[0].baseline, 32);
    EXPECT_FLOAT_EQ(l.glyphs[0].baseline, l.glyphs[1].baseline); // runs share the baseline
    EXPECT_EQ(l.glyphs[1].pixelSize, 40);
    EXPECT_FLOAT_EQ(l.lines[1].height, 20);

    EXPECT_EQ(lay("<size=10>a", 0).glyphs[0].pixelSize, 10);      // absolute: reference units
    EXPECT_EQ(lay("<size=10>a", 0, TextAlign::Left, 1.5f).glyphs[0].pixelSize, 15); // times the scale
    EXPECT_EQ(lay("<size=1.5em>a", 0).glyphs[0].pixelSize, 30);

    TextLayout up = lay("a<voffset=0.5em>b</voffset>", 0);
    EXPECT_FLOAT_EQ(up.glyphs[0].baseline - up.glyphs[1].baseline, 10);

    TextLayout mono = lay("<mspace=30>ab</mspace>c", 0);
    EXPECT_FLOAT_EQ(mono.glyphs[1].x, 30);
    EXPECT_FLOAT_EQ(mono.glyphs[2].x, 60);
    EXPECT_FLOAT_EQ(mono.glyphs[0].penOffset, 10); // centred in the cell

    TextLayout kerned = lay("AVA", 0);
    EXPECT_FLOAT_EQ(kerned.glyphs[1].x, 7);
    EXPECT_FLOAT_EQ(kerned.width, 27);

    TextLayoutSettings spaced;
    spaced.fontSize = 20;
    spaced.characterSpacing = 10; // a tenth of an em after each character
    FakeFonts fonts;
    TextLayout s = layoutText(parseRichText("ab"), spaced, fonts);
    EXPECT_FLOAT_EQ(s.glyphs[1].x, 12);
}

TEST(TextLayout, IconsAreAnEmSquareWithAir) {
    TextLayout l = lay("a\uE917b", 0);
    EXPECT_TRUE(l.glyphs[1].icon);
    EXPECT_FLOAT_EQ(l.glyphs[2].x - l.glyphs[1].x, 23);
    EXPECT_FLOAT_EQ(l.glyphs[1].penOffset, 1.5f);
    EXPECT_FALSE(l.glyphs[0].icon);
}

TEST(TextLayout, SurvivesHugeAndHostileInput) {
    std::string big;
    for (int i = 0; i < 20000; ++i) big += i % 7 ? "word " : "<b>x</b> ";
    big.resize(100000, 'y');
    TextLayout l = lay(big, 300);
    EXPECT_GT(l.lines.size(), 100u);
    for (const auto& line : l.lines) EXPECT_LE(line.endChar, l.glyphs.size());

    // Sizes far out of range are clamped to what the font library can rasterise.
    EXPECT_EQ(lay("<size=1e30>a", 0).glyphs[0].pixelSize, 512);
    EXPECT_EQ(lay("<size=-5>a", 0).glyphs[0].pixelSize, 1);
    EXPECT_EQ(lay("\xFF<size=", 10).glyphs.size(), 7u);
}
