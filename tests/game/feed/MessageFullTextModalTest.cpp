/*
 * Checks that StraightQuotes turns typographic double quotes, given as UTF-8 bytes, into plain
 * ones and leaves other text alone.
 */
#include "game/feed/MessageFullTextModal.hpp"

#include <gtest/gtest.h>

namespace {

TEST(MessageFullTextModal, StraightQuotesMakesEveryTypographicDoubleQuotePlain) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A hex escape takes in as many hex digits as follow it, so the literal before "Ahoj" is
    // split: its A would otherwise join \x9E.
    const Case cases[] = {
        {"\xE2\x80\x9CHello\xE2\x80\x9D", "\"Hello\""},                       // English “ ”
        {"\xE2\x80\x9E" "Ahoj\xE2\x80\x9C", "\"Ahoj\""},                       // Czech and Slovak „ “
        {"\xE2\x80\x9Ezdrav\xC3\xA9\xE2\x80\x9D!", "\"zdrav\xC3\xA9\"!"},        // „ ” around an accent
        {"it\xE2\x80\x99s \"plain\"", "it\xE2\x80\x99s \"plain\""},            // ’ and plain quotes stay
        {"", ""},
        {"cut \xE2\x80", "cut \xE2\x80"},                                      // a truncated sequence stays
    };
    for (const Case& c : cases) EXPECT_EQ(game::MessageFullTextModal::StraightQuotes(c.text), c.expected) << c.text;
}

} // namespace
