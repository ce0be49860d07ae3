#include "game/i18n/TextMarkup.hpp"
#include "game/i18n/Services.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <optional>

using game::TextMarkup;

namespace {

class TextMarkupTest : public testing::Test {
protected:
    static engine::Resources withTable(const test::TempFolder& folder) {
        folder.write("I18n/en.json", R"json({
            "critical": {"accept": "OK", "main_menu": {"new_game": "New game"}},
            "x": "EX",
            "greet": "Hi $0 <c2>$icon:help</c2>",
            "nested": "t(x)"
        })json");
        return engine::Resources({folder.path()});
    }
    test::TempFolder folder;
    game::I18n i18n{withTable(folder)};

    std::string compile(std::string_view text, std::optional<std::vector<std::string>> values = std::nullopt) {
        return TextMarkup::CompileText(text, values ? &*values : nullptr, i18n);
    }
};

} // namespace

TEST_F(TextMarkupTest, EachPassOnItsOwn) {
    using Values = std::optional<std::vector<std::string>>;
    struct Case {
        std::string_view text;
        Values values;
        std::string expected;
    };
    const Case cases[] = {
        // translation references, with or without quotes, anywhere in a word
        {"t(critical.accept)", {}, "OK"},
        {"t(\"critical.accept\")", {}, "OK"},
        {"</u>t(critical.main_menu.new_game)", {}, "</u>New game"},
        {"format(x)", {}, "formaEX"},
        {"t(missing.key)", {}, "INVALID KEY missing.key"},
        {"t() t(\"\") T(x) t (x)", {}, "t() t(\"\") T(x) t (x)"},
        // template values
        {"+$0 / $1", Values{{"3", "x"}}, "+3 / x"},
        {"+$0 / $1", Values{{"-2"}}, "-2 / "},
        {"+$0 +$1", Values{{"0", " 7 "}}, "+0 +7"},
        {"$0 and $1", {}, " and "},
        {"$10", Values{{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}}, "k"},
        {"$99999999999", Values{{"a"}}, ""},
        {"$ +$ $x 5$", Values{{"a"}}, "$ +$ $x 5$"},
        // icons
        {"$icon:save", {}, "\uE917"},
        {"$icon:checkbox_on$icon:arrowL", {}, "\uE90E\uE910"},
        {"$icon:nope", {}, "?"},
        {"$icon:", {}, "$icon:"},
        // custom tags, by lower-cased name; others stay for the renderer
        {"<large>$icon:save</large>", {}, "<size=133%>\uE917</size>"},
        {"<SMALL>a</Small>", {}, "<size=75%>a</size>"},
        {"<B>b</B><u>u</u>", {}, "<B>b</B><u>u</u>"},
        {"a<br>b</br>", {}, "a\nb"},
        {"<smallbr><apo><fl>x</fl>", {}, "<size=25%>\n</size=25%>'<size=24><voffset=0.5em>x</size></voffset>"},
        {"<color=#ff0000>red</color> <c0>w</c0>", {}, "<color=#ff0000>red</color> <color=#ffffff>w</color>"},
        {"<large <large>", {}, "<large <size=133%>"},
    };
    for (const auto& c : cases) EXPECT_EQ(compile(c.text, c.values), c.expected) << c.text;
}

TEST_F(TextMarkupTest, PassesRunInOrderAndLaterPassesSeeEarlierResults) {
    // A translation's template values, icons and tags are compiled by the later passes.
    EXPECT_EQ(compile("t(greet)", std::vector<std::string>{"Bob"}), "Hi Bob <color=#BAFBFF>\uE90A</color>");
    // A template value's icons and tags are compiled, its references and values are not.
    EXPECT_EQ(compile("$0", std::vector<std::string>{"$icon:save<br>t(x)$1", "no"}), "\uE917\nt(x)$1");
    // A translation is not scanned again for references by its own pass.
    EXPECT_EQ(compile("t(nested)"), "t(x)");
    // An icon's name made by a template value is an icon.
    EXPECT_EQ(compile("$icon:$0", std::vector<std::string>{"exit"}), "\uE913");
}

TEST_F(TextMarkupTest, ASignedValueThatIsNoIntegerIsInsertedAsItStands) {
    test::LogCapture log;
    EXPECT_EQ(compile("+$0", std::vector<std::string>{"abc"}), "abc");
    EXPECT_TRUE(log.has("+$0 needs an integer"));
}

TEST_F(TextMarkupTest, TheShortFormUsesTheServicesTable) {
    game::I18n& previous = game::Services::setI18n(i18n);
    EXPECT_EQ(TextMarkup::CompileText("t(x) $0"), "EX ");
    game::Services::setI18n(previous);
}
