/*
 * Takes translation tables from raw text to lookups. Backtick strings are first rewritten as JSON
 * strings, then the nested objects are flattened into dotted keys, and loading swaps in the table
 * of a language or keeps the current one if that fails. The loading and lookup tests write small
 * tables to a temporary folder and build an I18n on it, which loads "en" at once, so a test adds
 * its files first. Lookups through Util go to a table shared by the whole program, which the test
 * must restore.
 */
#include "game/i18n/I18n.hpp"
#include "game/i18n/Services.hpp"
#include "game/util/Util.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

using game::I18n;

namespace {

// Tables written to a temporary resource root, one file per language.
struct Tables {
    test::TempFolder folder;
    void add(const std::string& language, std::string_view text) const { folder.write("I18n/" + language + ".json", text); }
    engine::Resources resources() const { return engine::Resources({folder.path()}); }
};

// A table that fails to parse is reported with its reason, and an empty one is returned so the
// caller can go on.
I18n::Table parsed(std::string_view text) {
    std::string error;
    // The conversion has to come first, since a backtick string is not valid JSON.
    auto table = I18n::ParseTable(I18n::ConvertMultilineStrings(text), error);
    EXPECT_TRUE(table) << error << " | " << text;
    return table.value_or(I18n::Table{});
}

} // namespace

TEST(I18nPreprocessing, BacktickStringsBecomeJsonStrings) {
    struct Case {
        std::string_view raw;
        std::string_view json;
    };
    // JSON strings may not contain raw control characters, so line breaks and tabs become escapes,
    // and inner double quotes gain a backslash. An escaped backtick loses its backslash, because
    // it needs none inside double quotes. Escapes already written out stay as they are.
    const Case cases[] = {
        {"{\"a\":`one\ntwo\nthree`}", "{\"a\":\"one\\ntwo\\nthree\"}"},
        {"{\"a\":`say \"hi\"`}", "{\"a\":\"say \\\"hi\\\"\"}"},
        {"{\"a\":`line\r\nnext\ttab`}", "{\"a\":\"line\\r\\nnext\\ttab\"}"},
        {"{\"a\":`tick \\` inside`}", "{\"a\":\"tick ` inside\"}"},
        {"{\"a\":`escaped \\n and \\\\`}", "{\"a\":\"escaped \\n and \\\\\"}"},
        // Quoted strings pass unchanged, escapes included, and may hold backticks.
        {"{\"a\":\"x`y\\\"z\"}", "{\"a\":\"x`y\\\"z\"}"},
        // A quoted string ending in an escaped backslash ends there; the next backtick opens a string.
        {"{\"a\":\"C:\\\\\",\"b\":`x`}", "{\"a\":\"C:\\\\\",\"b\":\"x\"}"},
        // Quotes and backticks inside comments start no string.
        {"// don't `quote\n{\"a\":`x`} /* \" */", "// don't `quote\n{\"a\":\"x\"} /* \" */"},
    };
    for (const auto& c : cases) EXPECT_EQ(I18n::ConvertMultilineStrings(c.raw), c.json) << c.raw;
}

TEST(I18nPreprocessing, ThreeLineBacktickEntryKeepsItsLineBreaksAndQuotes) {
    auto table = parsed("{\"tut\": {\"step\": `First \"line\"\nsecond\nthird`}}");
    // The escapes added by the conversion are undone by the JSON parser, so the entry ends up
    // exactly as typed.
    EXPECT_EQ(table.at("tut.step"), "First \"line\"\nsecond\nthird");
}

TEST(I18nFlattening, LeavesBecomeDottedKeysAndArraysAreIgnored) {
    auto table = parsed(R"({
        // comments between tokens are ignored
        "a": {"b": "x", "c": 5},
        "d": {"e": {"f": true, "g": false, "h": null, "i": 2.5, "j": -7}},
        "list": ["x", {"inner": "y"}, [1, 2]],
        "k": {"nested": [{"deep": "z"}], "after": "w"}, /* block */
        "": {"empty": "e"}
    })");
    // Values are kept as text, with True and False capitalised and null as an empty string under a
    // key that still exists. Objects inside arrays yield no keys either, and "k.after" shows that
    // the prefix is intact after an array was skipped. An empty property name still adds its dot,
    // as in ".empty".
    const I18n::Table expected{{"a.b", "x"},    {"a.c", "5"},    {"d.e.f", "True"}, {"d.e.g", "False"},
                               {"d.e.h", ""},   {"d.e.i", "2.5"}, {"d.e.j", "-7"},  {"k.after", "w"},
                               {".empty", "e"}};
    EXPECT_EQ(table, expected);
}

TEST(I18nFlattening, InvalidTablesAreRefusedWithAReason) {
    // In the collision case the literal key "a.b" and the path a, then b, flatten to the same key.
    // Neither silently wins; the whole table is refused.
    const std::string_view cases[] = {
        "{\"a\": \"x\"",                              // not closed
        "[\"a\"]",                                    // not an object
        "\"text\"",                                   // not an object
        "{\"a.b\": \"x\", \"a\": {\"b\": \"y\"}}",    // flattened keys collide
        "{\"a\": \"x\", \"a\": \"y\"}",               // repeated property
        "{\"a\": `open",                              // backtick never closed
        "",
    };
    for (auto text : cases) {
        std::string error;
        EXPECT_FALSE(I18n::ParseTable(I18n::ConvertMultilineStrings(text), error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(I18nLoading, ABadTableKeepsThePreviousOneAndItsLanguage) {
    Tables tables;
    tables.add("en", R"({"critical": {"accept": "OK"}})");
    tables.add("cz", R"({"critical": {"accept": "Ano"}})");
    tables.add("sk", R"({"critical": {"accept": "broken)");
    tables.add("hu", R"({"a.b": "x", "a": {"b": "y"}})");
    I18n i18n(tables.resources());
    ASSERT_EQ(i18n.GetSafe("critical.accept"), "OK");

    EXPECT_TRUE(i18n.LoadTranslations("cz"));
    EXPECT_EQ(i18n.Language, "cz");
    EXPECT_EQ(i18n.GetSafe("critical.accept"), "Ano");

    // In order: text cut off inside a string, colliding keys, no such file, a path that leads to
    // an existing table but is still refused, and an empty name.
    for (std::string bad : {"sk", "hu", "xx", "../I18n/cz", ""}) {
        // A new capture per round, so a message from an earlier language cannot satisfy the check
        // below.
        test::LogCapture log;
        EXPECT_FALSE(i18n.LoadTranslations(bad));
        EXPECT_EQ(i18n.Language, "cz") << bad;
        EXPECT_EQ(i18n.GetSafe("critical.accept"), "Ano") << bad;
        EXPECT_TRUE(log.has("I18n: cannot load I18n/" + bad)) << bad;
    }

    // Switching the way the dialogs do: set the language, reload; a bad one falls back to what is loaded.
    i18n.Language = "sk";
    // Reload reads the language named in the field. When that fails, the field goes back to the
    // language whose table is still in use.
    EXPECT_FALSE(i18n.Reload());
    EXPECT_EQ(i18n.Language, "cz");
    i18n.Language = "en";
    EXPECT_TRUE(i18n.Reload());
    EXPECT_EQ(i18n.GetSafe("critical.accept"), "OK");
    // The refused "hu" table would have added "a.b"; no part of it was taken over.
    EXPECT_EQ(i18n.translations().size(), 1u);
}

TEST(I18nLoading, NoEnglishTableAtFirstStartLeavesAnEmptyTable) {
    Tables tables;
    // Must exist before the I18n, whose constructor already reports the missing table.
    test::LogCapture log;
    I18n i18n(tables.resources());
    EXPECT_TRUE(i18n.translations().empty());
    EXPECT_EQ(i18n.Language, "en");
    EXPECT_EQ(i18n.GetSafe("critical.accept"), "INVALID KEY critical.accept");
    EXPECT_FALSE(log.errors.empty());
}

TEST(I18nLookup, GetGetSafeAndTheirListOverloads) {
    Tables tables;
    // The plural text sits under the singular's key with an "s" added, which is where
    // TSingularVsPlural finds it for any count here other than 1.
    tables.add("en", R"({"critical": {"accept": "OK", "empty": ""}, "msgs": {"item": "1 item", "items": "n items"}})");
    I18n i18n(tables.resources());

    EXPECT_EQ(i18n.Get("critical.accept"), "OK");
    EXPECT_EQ(i18n["critical.accept"], "OK");
    // An empty translation is a value and differs from an absent key, which gives nullopt.
    EXPECT_EQ(i18n.Get("critical.empty"), "");
    EXPECT_EQ(i18n.Get("critical.nope"), std::nullopt);
    // The parts of the list are joined with dots into one key.
    EXPECT_EQ(i18n.Get(std::vector<std::string>{"critical", "accept"}), "OK");
    EXPECT_EQ(i18n.Get(std::vector<std::string>{"critical", "nope"}), std::nullopt);
    EXPECT_EQ(i18n.GetSafe("critical.nope"), "INVALID KEY critical.nope");
    EXPECT_EQ(i18n.GetSafe(std::vector<std::string>{"critical", "nope"}), "INVALID KEY critical.nope");

    // Util::T looks in the shared table, so this one is installed for the calls below.
    I18n& previous = game::Services::setI18n(i18n);
    EXPECT_EQ(game::Util::T("critical.accept"), "OK");
    EXPECT_EQ(game::Util::T(std::vector<std::string>{"critical", "accept"}), "OK");
    EXPECT_EQ(game::Util::T("x.y"), "INVALID KEY x.y");
    EXPECT_EQ(game::Util::TSingularVsPlural("msgs.item", 1), "1 item");
    EXPECT_EQ(game::Util::TSingularVsPlural("msgs.item", 0), "n items");
    EXPECT_EQ(game::Util::TSingularVsPlural("msgs.item", 2), "n items");
    // The local table dies with the test, so the shared reference must not keep pointing to it.
    game::Services::setI18n(previous);

    // A table lent and given back: nothing is made or loaded for the exchange itself.
    game::I18n* lent = game::Services::exchange(&i18n);
    EXPECT_EQ(&game::Services::i18n(), &i18n);
    // Each exchange hands back the table that was installed until then, so giving back the lent
    // pointer returns this test's own.
    EXPECT_EQ(game::Services::exchange(lent), &i18n);
    EXPECT_EQ(&game::Services::i18n(), &previous);
}

TEST(I18nLookup, TemplateLookupsFillNamedPlaceholders) {
    Tables tables;
    tables.add("en", R"({"tpl": "Hi {name}! {count items} {missing} {}", "none": "plain"})");
    I18n i18n(tables.resources());

    using Substitutions = std::map<std::string, std::string, std::less<>>;
    // With a map, each filled value is wrapped in nobr tags. Text after the name inside the braces
    // is kept behind the value, so {count items} becomes "3 items". An unknown name leaves
    // nothing, hence the two spaces, and empty braces stay.
    EXPECT_EQ(i18n.TranslateTPL("tpl", Substitutions{{"name", "Hugo"}, {"count", "3"}}),
              "Hi <nobr>Hugo</nobr>! <nobr>3 items</nobr>  {}");
    // The list alternates names and values and adds no tags. For a repeated name the first value
    // counts, so "Other" is ignored.
    EXPECT_EQ(i18n.TranslateTPL("tpl", std::vector<std::string>{"count", "3", "name", "Hugo", "name", "Other"}),
              "Hi Hugo! 3 items  {}");
    EXPECT_EQ(i18n.TranslateTPL("none", std::vector<std::string>{"name"}), "plain");
    EXPECT_EQ(i18n.TranslateTPL("nope", std::vector<std::string>{}), "INVALID KEY nope");
}
