/*
 * Drives TextEditBuffer without a scene or input: set a text and a caret, apply an operation, and
 * compare the outcome. The first test writes text, caret and selection as one string through
 * show(), so a row reads like a picture of the field. The second covers cleaning of incoming text,
 * the length limit, line movement, and conversion between byte offsets and character indices.
 * Caret and selection are byte offsets, while lengths and limits count code points.
 */
#include "engine/text/TextEditBuffer.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

// The text with the caret as '|' and a selection as '[' … ']' around it (anchor side to caret side
// is not shown; only where it is).
std::string show(const TextEditBuffer& b) {
    // Works on a copy, so the markers never enter the buffer.
    std::string s = b.text();
    auto [from, to] = b.selection();
    if (from == to) return s.insert(from, "|");
    // The later marker goes in first; inserting "[" first would shift `to` by one. For "abc" with
    // 1 to 3 selected: "abc]", then "a[bc]".
    s.insert(to, "]");
    return s.insert(from, "[");
}

} // namespace

TEST(TextEditBuffer, EditsAndMovesByCodePointsAndWords) {
    struct Case {
        const char* name;
        const char* start; // set, then the caret placed at `caret` bytes
        size_t caret;
        // Operations expected to do nothing also check the returned false themselves, since the
        // unchanged text alone would not show it.
        std::function<void(TextEditBuffer&)> op;
        const char* expected;
    };
    const Case cases[] = {
        {"type at caret", "ac", 1, [](auto& b) { b.insert("b"); }, "ab|c"},
        {"backspace a two-byte letter", "a\u0161", 3, [](auto& b) { b.backspace(); }, "a|"},
        {"delete a two-byte letter", "\u0161a", 0, [](auto& b) { b.deleteForward(); }, "|a"},
        {"backspace at start", "ab", 0, [](auto& b) { EXPECT_FALSE(b.backspace()); }, "|ab"},
        {"delete at end", "ab", 2, [](auto& b) { EXPECT_FALSE(b.deleteForward()); }, "ab|"},
        {"word backspace", "one two  ", 9, [](auto& b) { b.backspace(true); }, "one |"},
        {"word delete", "one two", 3, [](auto& b) { b.deleteForward(true); }, "one|"},
        {"left over a letter", "\u010D\u0159", 4, [](auto& b) { b.moveLeft(); }, "\u010D|\u0159"},
        {"word left", "one two", 7, [](auto& b) { b.moveLeft(false, true); }, "one |two"},
        {"word right", "one two", 0, [](auto& b) { b.moveRight(false, true); }, "one| two"},
        {"shift left selects", "abc", 3, [](auto& b) { b.moveLeft(true), b.moveLeft(true); }, "a[bc]"},
        {"left collapses a selection to its start", "abc", 3,
         [](auto& b) { b.moveLeft(true), b.moveLeft(true), b.moveLeft(); }, "a|bc"},
        {"right collapses a selection to its end", "abc", 0, [](auto& b) { b.moveRight(true), b.moveRight(); }, "a|bc"},
        {"typing replaces the selection", "abc", 0, [](auto& b) { b.selectAll(), b.insert("x"); }, "x|"},
        {"backspace deletes the selection", "abcd", 1, [](auto& b) { b.moveRight(true, true), b.backspace(); }, "a|"},
        {"home and end in one line", "ab cd", 2, [](auto& b) { b.moveEnd(), b.moveHome(true); }, "[ab cd]"},
        {"caret inside a letter snaps back", "a\u0161", 2, [](auto&) {}, "a|\u0161"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextEditBuffer b;
        b.setText(c.start);
        b.setCaret(c.caret);
        c.op(b);
        EXPECT_EQ(show(b), c.expected);
    }
}

TEST(TextEditBuffer, CleansTypedTextAndKeepsTheMaximumLength) {
    TextEditBuffer single(false, 5);
    single.setText("ab\ncd\x01\xFF\xFFzz");
    EXPECT_EQ(single.text(), "ab cd"); // the break became a space; control bytes went; cut at 5
    EXPECT_EQ(single.length(), 5u);
    EXPECT_FALSE(single.insert("x")); // full
    single.setCaret(1);
    single.moveRight(true);
    // Selecting "b" frees one of the five places, so the first letter fits and the second is
    // dropped. The result has six bytes but still five code points.
    EXPECT_TRUE(single.insert("\u0159\u0159")); // replacing one letter leaves room for one
    EXPECT_EQ(single.text(), "a\u0159 cd");
    // Lowering the limit shortens text already held, so the caret has to stay within what is left.
    single.setMaxLength(2);
    EXPECT_EQ(single.text(), "a\u0159");
    EXPECT_LE(single.caret(), single.text().size());

    TextEditBuffer multi(true);
    multi.setText("one\r\ntwo\rthree\tfour");
    EXPECT_EQ(multi.text(), "one\ntwo\nthree four");
    multi.setCaret(5); // in "two"
    multi.moveHome();
    EXPECT_EQ(multi.caret(), 4u);
    // The selection runs from 4 to 7 and stops before the line break.
    multi.moveEnd(true);
    EXPECT_EQ(multi.selectedText(), "two");
    EXPECT_EQ(multi.charIndex(multi.text().size()), 18u);
    EXPECT_EQ(multi.offsetOfChar(4), 4u);

    TextEditBuffer letters;
    letters.setText("\u011B\u0161\u010D");
    // Two bytes per letter: byte 4 is where character 2 starts, and an index past the end gives
    // the text's size, 6.
    EXPECT_EQ(letters.charIndex(4), 2u);
    EXPECT_EQ(letters.offsetOfChar(2), 4u);
    EXPECT_EQ(letters.offsetOfChar(99), letters.text().size());
}
