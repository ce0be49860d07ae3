/*
 * Feeds markup strings to parseRichText and compares the result with the expected plain text and
 * style flags, then checks style sharing and the UTF-8 conversions underneath. The first test is
 * driven by a table: a row gives markup, the text left after parsing and an optional check of the
 * styles. The parsed text holds one style index per character, and the style table behind those
 * indices is what the checks read.
 */
#include "engine/text/RichText.hpp"
#include "engine/text/Utf8.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

using Check = std::function<bool(const RichText&)>;
struct Case {
    const char* markup;
    const char* plain; // UTF-8 of the characters left after the tags
    // May be nullptr when only the text matters; the loop tests it before calling.
    Check check;
};

// The index counts characters of the parsed text, not bytes or markup: in "<b>unclosed" index 7 is
// the final "d".
const RichStyle& at(const RichText& t, size_t i) { return t.style(i); }
TextLength units(float v) { return {v, TextLength::Unit::Units}; }
TextLength em(float v) { return {v, TextLength::Unit::Em}; }
TextLength percent(float v) { return {v, TextLength::Unit::Percent}; }

const Case kCases[] = {
    {"<color=#FF0000>r</color>g", "rg",
     [](auto& t) { return at(t, 0).color == Color::rgb(0xFF0000) && !at(t, 1).color; }},
    {"<COLOR=#11223344>x", "x", [](auto& t) { return at(t, 0).color == Color::rgba(0x11223344); }},
    {"<color=#FF0000>a<color=#00FF00>b</color>c</color>d", "abcd",
     [](auto& t) {
         // A closing tag returns to the enclosing value, not to none: c is red again after green
         // ends, and only d has no colour.
         return at(t, 1).color == Color::rgb(0x00FF00) && at(t, 2).color == Color::rgb(0xFF0000) && !at(t, 3).color;
     }},
    {"<size=50%>a</size>b", "ab", [](auto& t) { return at(t, 0).size == percent(50) && !at(t, 1).size; }},
    {"<size=24>a", "a", [](auto& t) { return at(t, 0).size == units(24); }},
    {"<Size=1.5em>a", "a", [](auto& t) { return at(t, 0).size == em(1.5f); }},
    {"<size=133%>a</size=25%>b", "ab", [](auto& t) { return !at(t, 1).size; }},
    {"<voffset=-0.08em>a</voffset>b", "ab", [](auto& t) { return at(t, 0).voffset == em(-0.08f) && !at(t, 1).voffset; }},
    {"<nobr>a b</nobr> c", "a b c",
     [](auto& t) { return at(t, 0).nobr && at(t, 1).nobr && at(t, 2).nobr && !at(t, 3).nobr && !at(t, 4).nobr; }},
    {"<u>a</u><b>b</b><s>c</s><i>d</i>", "abcd",
     [](auto& t) {
         return at(t, 0).underline && !at(t, 0).bold && at(t, 1).bold && !at(t, 1).underline && at(t, 2).strike &&
                at(t, 3).italic && !at(t, 3).strike;
     }},
    {"<b><b>x</b>y</b>z", "xyz", [](auto& t) { return at(t, 0).bold && at(t, 1).bold && !at(t, 2).bold; }},
    {"<mspace=mspace=19>a</mspace>b", "ab", [](auto& t) { return at(t, 0).mspace == units(19) && !at(t, 1).mspace; }},
    {"<mspace=0.6em>a", "a", [](auto& t) { return at(t, 0).mspace == em(0.6f); }},
    {"<uppercase>\u011Ba\u00DF\u0151</uppercase>b", "\u011AA\u00DF\u0150b", nullptr},
    {"<align=\"center\">a</align>b", "ab",
     [](auto& t) { return at(t, 0).align == TextAlign::Center && !at(t, 1).align; }},
    {"<align=right>a<align=left>b", "ab",
     [](auto& t) { return at(t, 0).align == TextAlign::Right && at(t, 1).align == TextAlign::Left; }},
    // Closings without openings are harmless; unknown and malformed tags are text.
    {"</u></color></size>Hi", "Hi", [](auto& t) { return !at(t, 0).underline && !at(t, 0).color; }},
    {"<tag>x</tag>", "<tag>x</tag>", nullptr},
    {"<color=#zz>x", "<color=#zz>x", [](auto& t) { return !at(t, 0).color; }},
    {"<color=#12345>x", "<color=#12345>x", nullptr},
    {"<size=>x", "<size=>x", [](auto& t) { return !at(t, 0).size; }},
    {"<size=big>x", "<size=big>x", nullptr},
    {"<b=1>x", "<b=1>x", nullptr},
    {"<b>unclosed", "unclosed", [](auto& t) { return at(t, 7).bold; }},
    {"a < b > c", "a < b > c", nullptr},
    {"<<b>x", "<x", [](auto& t) { return at(t, 1).bold; }},
    {"x<b", "x<b", nullptr},
    {"a<br>b\r\nc\td", "a\nb\nc d", nullptr},
    {"", "", nullptr},
    {"\xC3(\xFF\xE2\x82", "\uFFFD(\uFFFD\uFFFD\uFFFD", nullptr},
};

} // namespace

TEST(RichText, ParsesTagsAndKeepsEverythingElseAsText) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.markup);
        RichText t = parseRichText(c.markup);
        EXPECT_EQ(utf8::fromUtf32(t.chars), c.plain);
        // Asserted rather than expected, because the checks index styles by character and would
        // read out of range if the two lengths differed.
        ASSERT_EQ(t.styleOf.size(), t.chars.size());
        for (uint32_t s : t.styleOf) ASSERT_LT(s, t.styles.size());
        if (c.check) {
            EXPECT_TRUE(c.check(t));
        }
    }
}

TEST(RichText, StylesAreSharedByRunsNotCopiedPerCharacter) {
    RichText t = parseRichText("plain <b>bold words</b> plain <u></u><s></s>again");
    // plain, bold, plain again; the empty tag pairs add none.
    ASSERT_EQ(t.styles.size(), 3u);
    EXPECT_EQ(t.styleOf[0], 0u);
    // "plain " takes indices 0 to 5, so 6 is the "b" of "bold".
    EXPECT_EQ(t.styleOf[6], 1u);
    EXPECT_EQ(t.styleOf.back(), 2u);
    // Equal in value yet a separate entry: a run that returns to an earlier style gets a new index
    // instead of reusing 0.
    EXPECT_EQ(t.styles[2], t.styles[0]);
}

TEST(Utf8, RoundTripsAndReplacesInvalidBytes) {
    // One character each of one, two, three and four UTF-8 bytes, so every sequence length makes
    // the round trip.
    const std::string text = "a\u011B\u20AC\U0001F414";
    EXPECT_EQ(utf8::fromUtf32(utf8::toUtf32(text)), text);
    // Overlong, surrogate and truncated sequences each give one replacement per bad byte.
    EXPECT_EQ(utf8::toUtf32("\xC0\xAF"), std::u32string(U"\uFFFD\uFFFD"));
    // These bytes would encode the surrogate U+D800; only the first replacement is looked at here.
    EXPECT_EQ(utf8::toUtf32("\xED\xA0\x80").front(), utf8::kReplacement);
    EXPECT_EQ(utf8::toUtf32("\xF0\x9F"), std::u32string(U"\uFFFD\uFFFD"));
    // Offset 2 falls between the two bytes of the second letter, so the boundary is its start, 1.
    EXPECT_EQ(utf8::boundaryBefore("a\u011B", 2), 1u);
}
