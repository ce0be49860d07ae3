// The four shipped tables side by side: the same keys everywhere, markup that compiles to known
// icons and existing keys, and texts within a rough length budget of the boxes that show them.
#include "game/i18n/I18n.hpp"
#include "game/i18n/TextMarkup.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace game;

namespace {

const char* const kLanguages[] = {"en", "cz", "sk", "hu"};

const I18n& table(const std::string& language) {
    static std::map<std::string, std::unique_ptr<I18n>> tables;
    auto& t = tables[language];
    if (!t) {
        t = std::make_unique<I18n>(engine::Resources({HF_SOURCE_DIR "/assets"}));
        if (language != "en") {
            EXPECT_TRUE(t->LoadTranslations(language)) << language;
        }
    }
    return *t;
}

// The human text of a value: markup tags removed, one character per code point.
size_t visibleLength(const std::string& text) {
    static const std::regex tag("<[^>]*>");
    std::string plain = std::regex_replace(text, tag, "");
    size_t n = 0;
    for (unsigned char c : plain) n += (c & 0xC0) != 0x80;
    return n;
}

} // namespace

TEST(ContentCheck, EveryTableHasExactlyTheKeysOfTheOthers) {
    const auto& english = table("en").translations();
    for (const char* language : kLanguages) {
        const auto& other = table(language).translations();
        for (const auto& [key, value] : english) EXPECT_TRUE(other.count(key)) << language << " lacks " << key;
        for (const auto& [key, value] : other) EXPECT_TRUE(english.count(key)) << language << " has the extra key " << key;
    }
}

TEST(ContentCheck, MarkupNamesKnownIconsAndExistingKeys) {
    static const std::regex icon(R"(\$icon:([\w\-]+))");
    static const std::regex reference(R"re(t\("?([\w\.]+)"?\))re");
    for (const char* language : kLanguages) {
        const I18n& t = table(language);
        for (const auto& [key, value] : t.translations()) {
            for (std::sregex_iterator m(value.begin(), value.end(), icon), end; m != end; ++m) {
                EXPECT_NE(TextMarkup::Icon((*m)[1].str()), "?") << language << " " << key << ": no icon " << (*m)[1];
            }
            for (std::sregex_iterator m(value.begin(), value.end(), reference), end; m != end; ++m) {
                EXPECT_TRUE(t.Get((*m)[1].str())) << language << " " << key << ": t(" << (*m)[1] << ") is missing";
            }
            EXPECT_EQ(TextMarkup::CompileText(value, nullptr, t).find("INVALID KEY"), std::string::npos)
                << language << " " << key;
        }
    }
}

TEST(ContentCheck, TextsFitTheirBoxes) {
    // Characters a box holds at the game's font sizes (docs/content.md, "Rules for writers").
    struct Budget {
        const char* family;
        std::regex keys;
        size_t characters;
    };
    const Budget budgets[] = {
        {"headline", std::regex(R"(msgs2\.\d+\.headline)"), 80},
        {"author", std::regex(R"(msgs2\.\d+\.author)"), 32},
        {"post", std::regex(R"(msgs2\.\d+\.text)"), 320},
        {"comment", std::regex(R"(msgs2\.\d+\.comment01)"), 100},
        {"dialog button", std::regex(R"(info\..*\.(ok|cancel|mid))"), 20},
        {"dialog header", std::regex(R"(info\..*\.header)"), 50},
        {"node value", std::regex(R"(nodes\.temp\.\d{4}\.\d{4})"), 20},
        {"node header", std::regex(R"(nodes\.temp\.\d{4}\.header)"), 18},
        {"level title", std::regex(R"(critical\.levels\.\d+)"), 36},
        {"menu item", std::regex(R"(critical\.main_menu\..*)"), 22},
        {"tutorial page", std::regex(R"(critical\.tutorial\..*)"), 520},
    };
    for (const char* language : kLanguages) {
        for (const auto& [key, value] : table(language).translations()) {
            for (const auto& b : budgets) {
                if (!std::regex_match(key, b.keys)) continue;
                EXPECT_LE(visibleLength(value), b.characters) << language << " " << key << " (" << b.family << "): " << value;
            }
        }
    }
}

TEST(ContentCheck, GroupedNumbersNeverBreakBetweenLines) {
    // "10 000+" and "100 %" stay on one line only when their parts are joined by a no-break space
    // (U+00A0), which the layout treats as a letter; a plain space is a place to wrap.
    static const std::regex plainSpace(R"(\d (\d{3}(?!\d)|%))");
    for (const char* language : kLanguages) {
        for (const auto& [key, value] : table(language).translations()) {
            EXPECT_FALSE(std::regex_search(value, plainSpace)) << language << " " << key << ": " << value;
        }
    }
}
