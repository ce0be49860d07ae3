// The shipped English table, read through the game's own loader, catalogue and filter rules: every
// key the game reads exists, every medal can be earned in its level, every message is complete.
#include "game/feed/MessageCatalogue.hpp"
#include "game/filters/FilterRules.hpp"
#include "game/i18n/I18n.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

using namespace game;

namespace {

constexpr int kNodeTypes = 7;  // palette group g holds the node type with keyword g + 1
constexpr int kValueRows = 12; // rows of the values panel

// Builds a new resource set on each call, rooted at the assets folder of the source tree. The path
// comes from HF_SOURCE_DIR at compile time, so the tests do not depend on the working directory.
engine::Resources packagedAssets() { return engine::Resources({std::string(HF_SOURCE_DIR) + "/assets"}); }

// The table is built on the first call and then shared by the tests that call this.
// LoadTranslations is not called here, so they read what the constructor alone has loaded. It
// stays const; a test that loads a language makes its own I18n.
const I18n& english() {
    static const I18n table(packagedAssets());
    return table;
}

// Pads to at least two digits and does not shorten longer numbers: 7 gives "07", 34 gives "34".
// The buffer holds seven characters and the terminator.
std::string twoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// Node types and their values are numbered by the same formatter, so group 0 becomes "0001", the
// part after "nodes.temp." in the keys.
std::string typeKeyword(int group) { return valueNumber(group); }

struct NodeValue {
    std::string type;
    // The row counted from 0, not the number in the key. valueNumber turns it into the key part.
    int valueIndex;
};

// The node value that yields `tag` among the palette groups that `level` shows.
std::optional<NodeValue> valueFor(const I18n& table, const std::string& tag, int level) {
    // A level may hide palette groups. A tag offered only by a hidden group counts as not found,
    // because the player of that level could not place that node.
    const auto& hidden = levelEditorLayout(level).paletteGroupsHidden;
    for (int group = 0; group < kNodeTypes; ++group) {
        if (std::find(hidden.begin(), hidden.end(), group) != hidden.end()) continue;
        const std::string prefix = "nodes.temp." + typeKeyword(group) + ".";
        for (int i = 0; i < kValueRows; ++i) {
            // Both halves are needed: the tag must match and the value must have a visible text,
            // since an empty text marks an unused row. A missing tag key gives an empty optional,
            // which never equals a string. The first match in group order, then row order, is
            // returned.
            if (table.Get(prefix + "tags." + valueNumber(i)) == tag && !table.GetSafe(prefix + valueNumber(i)).empty())
                return NodeValue{typeKeyword(group), i};
        }
    }
    // Callers test the result before they read it; no value here means the level does not offer
    // the tag.
    return std::nullopt;
}

// std::stoi throws when the text does not start with a number, so an empty or worded count ends
// the running test as a failure instead of passing as 0.
int parsed(const std::string& text) { return std::stoi(text); }

} // namespace

TEST(EnglishTable, LoadsWithTheGameLoader) {
    // A table of its own, because LoadTranslations changes the object and english() is shared and
    // const.
    I18n table(packagedAssets());
    EXPECT_TRUE(table.LoadTranslations("en"));
    EXPECT_EQ(table.Language, "en");
    // A lower bound rather than an exact count, so texts can be added freely while a table that
    // was read only in part still fails.
    EXPECT_GT(table.translations().size(), 2000u);
}

// Works backwards from each achievement row: find a node value for each of its tags, place those
// nodes in the level's slots, then let the game's rules derive the tags and medals again. A row
// passes when the tags come back in the same order and its own medal is among the results.
TEST(EnglishMedals, EveryMedalCanBeEarnedInItsOwnLevel) {
    nlohmann::ordered_map<std::string, std::string> settings;
    // Biases 1 to 10 get a medal entry with the text "false". The settings are strings, not
    // booleans.
    for (int bias = 1; bias <= 10; ++bias) settings[medalKey(bias)] = "false";
    const auto& rows = achievementRows();
    // Starts at 1, so row 0 is left out. The same index is handed to achievementBias.
    for (size_t row = 1; row < rows.size(); ++row) {
        const int bias = achievementBias(static_cast<int>(row));
        // Two biases share a level, and the integer division pairs them: 1 and 2 give level 1, 3
        // and 4 give level 2, 9 and 10 give level 5.
        const int level = (bias + 1) / 2;
        const auto& slots = levelEditorLayout(level).slotsShown;
        // The loop below reads slots[k] for each tag of the row, so a row longer than the slot
        // list would read past its end. ASSERT leaves the test before that happens.
        ASSERT_LE(rows[row].size(), slots.size()) << "row " << row;
        Sandbox sandbox{};
        for (size_t k = 0; k < rows[row].size(); ++k) {
            auto value = valueFor(english(), rows[row][k], level);
            ASSERT_TRUE(value) << rows[row][k] << " has no node value in level " << level;
            // The k-th tag goes into the k-th shown slot. This order matters, because the derived
            // tags are compared with the row as a sequence.
            sandbox[slots[k]] = SandboxNode{value->type, value->valueIndex};
        }
        filterData filter;
        // The filter and the sandbox are new for each row, so nothing from the previous row can
        // end up in these tags.
        deriveSlotsAndTags(filter, sandbox, english());
        EXPECT_EQ(filter.tags, rows[row]) << "row " << row;
        // Takes the derived tags rather than the row itself, so the medal depends on the whole
        // path from node to tag. Further medals in the result are accepted.
        auto medals = medalsToAward(filter.tags, settings);
        EXPECT_NE(std::find(medals.begin(), medals.end(), bias), medals.end()) << "row " << row;
    }
}

TEST(EnglishVocabulary, ComputedTagsAndTheTutorialValueAreReachable) {
    // These tags are looked up with the palette of level 5, so they must be offered by a group
    // that level shows.
    for (const char* tag : {"react_100", "react_500", "react_1k", "react_2k", "react_5k", "react_10k",
                            "re_sent_like", "re_sent_heart", "re_sent_angry", "re_sent_balanced"})
        EXPECT_TRUE(valueFor(english(), tag, 5)) << tag;

    // The tutorial picks fear by its value number, which differs between the languages.
    const std::map<std::string, std::string> fearNumber = {{"en", "0002"}, {"hu", "0003"}, {"cz", "0004"}, {"sk", "0004"}};
    // The loop below skips a language whose file is not found. Without this check a wrong asset
    // path would skip all four and the test would pass without reading anything.
    ASSERT_TRUE(packagedAssets().find("I18n/en", {".json"}));
    for (const auto& [language, number] : fearNumber) {
        if (!packagedAssets().find("I18n/" + language, {".json"})) continue; // translation not delivered yet
        // A new table for each language, so that texts loaded for one cannot satisfy the checks of
        // the next.
        I18n table(packagedAssets());
        ASSERT_TRUE(table.LoadTranslations(language));
        // For "hu" this reads nodes.temp.0001.tags.0003. The line after it asks for a text at the
        // same number, because a value without text is an unused row.
        EXPECT_EQ(table.GetSafe("nodes.temp.0001.tags." + number), "emo_lang_fear") << language;
        EXPECT_FALSE(table.GetSafe("nodes.temp.0001." + number).empty()) << language;
    }
}

TEST(EnglishVocabulary, EveryTypeFillsTheValuesPanelAndNamesItsTagsOnce) {
    // Declared outside the loop over the types, so a tag offered by two different types is caught
    // as well as one repeated within a type.
    std::set<std::string> tags;
    for (int group = 0; group < kNodeTypes; ++group) {
        const std::string prefix = "nodes.temp." + typeKeyword(group) + ".";
        // Row numbers start at "0001", so the loop over the rows never reaches "0000"; it is
        // checked here with the type's own texts.
        for (const char* suffix : {"category", "icon", "header", "description", "0000"})
            EXPECT_FALSE(english().GetSafe(prefix + suffix).empty()) << prefix << suffix;
        int values = 0;
        for (int i = 0; i < kValueRows; ++i) {
            // Get keeps a missing key apart from an empty text: the first stops the test, the
            // second is a permitted unused row and is skipped.
            auto text = english().Get(prefix + valueNumber(i));
            ASSERT_TRUE(text) << prefix << valueNumber(i) << " must exist, empty when unused";
            if (text->empty()) continue;
            ++values;
            auto tag = english().GetSafe(prefix + "tags." + valueNumber(i));
            // insert reports false in second when the tag is already in the set.
            EXPECT_TRUE(tags.insert(tag).second) << tag << " is offered twice";
        }
        // At least 3 of the 12 rows must carry a text; the rest may be empty.
        EXPECT_GE(values, 3) << prefix;
    }
}

TEST(EnglishCatalogue, EveryMessageIsCompleteAndItsTagsCanBeFiltered) {
    // Serves as a list of permitted outlets as well as a lookup. The medium text must match a name
    // exactly, including the @ and the capitals.
    const std::map<std::string, std::string> outletTag = {
        {"AboutLife", "source_about_life"}, {"GlamPop", "source_glam_pop"}, {"HealthNut Online", "source_health_nut"},
        {"NewNews", "source_new_news"}, {"@radFood", "source_rad_food"}, {"InMyEar", "source_in_my_ear"},
        {"MyTown", "source_my_town"}, {"ShoutOut", "source_shout_out"}, {"FitAsFish", "source_fit_as_fish"},
        {"FanWorld", "source_fan_world"}};
    const std::set<std::string> triggers = {"r_policky_danger", "r_policky_food", "r_policky_veg", "r_plagaty_danger",
                                            "r_plagaty_good", "r_plagaty_paranoia", "r_krhla_veg", "r_myval_nuts"};
    const auto& t = english();
    for (int id = 1; id <= 140; ++id) {
        SCOPED_TRACE("message " + std::to_string(id));
        // These keys must exist but may be empty. The next loop asks for content in the three that
        // are shown as text.
        for (const char* suffix : {"tags", "total", "likes", "hearts", "angry", "comments", "shares", "reacts", "medium",
                                   "headline", "author", "text", "react01", "comment01"})
            ASSERT_TRUE(t.Get(MessageCatalogue::Key(id, suffix))) << suffix;
        for (const char* suffix : {"headline", "author", "text"})
            EXPECT_FALSE(t.GetSafe(MessageCatalogue::Key(id, suffix)).empty()) << suffix;

        const auto outlet = outletTag.find(t.GetSafe(MessageCatalogue::Key(id, "medium")));
        // Must stop the test here, because the iterator is dereferenced for the outlet tag below.
        ASSERT_NE(outlet, outletTag.end());
        const auto tags = MessageCatalogue::Tags(t, id);
        EXPECT_NE(std::find(tags.begin(), tags.end(), outlet->second), tags.end()) << "outlet tag";
        // Counts the tags by prefix. Reading a prefix that was never counted gives 0, so the
        // checks after the loop also work for a message that lacks a family.
        std::map<std::string, int> families;
        for (const auto& tag : tags) {
            EXPECT_TRUE(valueFor(t, tag, 5)) << tag << " is no node value";
            // rfind with position 0 can match only at the start of the string, which makes it a
            // prefix test.
            for (const char* family : {"sub_", "emo_lang_", "text_pol_", "txt_sent_"})
                if (tag.rfind(family, 0) == 0) ++families[family];
        }
        // One or more sub_ tags, at most one emo_lang_ tag, and exactly one each of text_pol_ and
        // txt_sent_. A message with two sub_ tags and no emo_lang_ tag can pass; one with two
        // text_pol_ tags cannot.
        EXPECT_GE(families["sub_"], 1);
        EXPECT_LE(families["emo_lang_"], 1);
        EXPECT_EQ(families["text_pol_"], 1);
        EXPECT_EQ(families["txt_sent_"], 1);

        // The sentiment is worked out from the three reaction counts and must agree with the
        // stored emoji. If react01 is "angry", the counts have to yield re_sent_angry, so changing
        // a count can require a new emoji.
        const std::string sentiment = MessageCatalogue::SentimentTag(parsed(t.GetSafe(MessageCatalogue::Key(id, "likes"))),
                                                                     parsed(t.GetSafe(MessageCatalogue::Key(id, "hearts"))),
                                                                     parsed(t.GetSafe(MessageCatalogue::Key(id, "angry"))));
        EXPECT_EQ("re_sent_" + t.GetSafe(MessageCatalogue::Key(id, "react01")), sentiment) << "laptop emoji";
        // Stat changes are optional, and a missing key is passed over. One that is present must be
        // -2, -1, 1 or 2; a change of 0 is refused, so an unaffected stat has to leave its key
        // out.
        for (const char* stat : {"paranoia01", "good01", "food01", "danger01", "veg01", "nut01"}) {
            if (auto change = t.Get(MessageCatalogue::Key(id, stat))) {
                const int value = parsed(*change);
                EXPECT_TRUE(value != 0 && value >= -2 && value <= 2) << stat << " " << value;
            }
        }
        if (auto trigger = t.Get(MessageCatalogue::Key(id, "trigger01"))) {
            EXPECT_TRUE(triggers.count(*trigger)) << *trigger;
        }
    }
    // Messages 900 to 905 lie outside the main range and get a shorter check: no tags, counts or
    // author are asked for.
    for (int id = 900; id <= 905; ++id) {
        for (const char* suffix : {"medium", "headline", "text"})
            EXPECT_FALSE(t.GetSafe(MessageCatalogue::Key(id, suffix)).empty()) << id << " " << suffix;
    }
}

TEST(EnglishCatalogue, TheTutorialBatchHoldsOneFearPostAndNeverTheOneItOpensLater) {
    // The tutorial's fear filter must catch exactly one of the first four posts for the player to
    // stop; post 1, which the tutorial later opens on the laptop, must reach Hugo.
    std::vector<int> fear;
    for (int id = 1; id <= 4; ++id) {
        const auto tags = MessageCatalogue::Tags(english(), id);
        if (std::find(tags.begin(), tags.end(), "emo_lang_fear") != tags.end()) fear.push_back(id);
    }
    // Must be an ASSERT, since front() on an empty vector is undefined.
    ASSERT_EQ(fear.size(), 1u);
    EXPECT_NE(fear.front(), 1);
}

TEST(EnglishDialogs, EveryDialogHasItsButtonsAndOnlyTheWhatNextWinHasAMiddleOne) {
    for (const char* key : {"unsavedChangesSwipe", "unsavedChangesExit", "unsavedChangesNewFilter", "unsavedChangesDelete",
                            "unsavedChangesLoadFilter", "deleteFilter", "saveNameExists", "nothingToSave", "noValueToSave",
                            "noSaveName", "codingTutorial", "filteringTutorial", "littleHumanTutorial", "laptopTutorial",
                            "exitGame", "exitIntroTutorial", "GONextWin", "GONextLoss", "w_01", "w_02", "w_03", "w_04",
                            "w_05", "w_06", "w_08", "GOHugoLeft", "GOParanoia", "GOAntiChicken", "GOProChicken",
                            "GONatureBad", "GONatureGood", "GODefaultWin"}) {
        const std::string base = std::string("info.") + key + ".";
        // Existence is enough here, so message and cancel may be empty. Header and ok must also
        // have text, which the next two checks demand.
        for (const char* part : {"header", "message", "ok", "cancel"}) EXPECT_TRUE(english().Get(base + part)) << base << part;
        EXPECT_FALSE(english().GetSafe(base + "header").empty()) << base;
        EXPECT_FALSE(english().GetSafe(base + "ok").empty()) << base;
        // Compares two booleans, so it fails both ways: when GONextWin lacks its middle button and
        // when another dialog in the list has one.
        EXPECT_EQ(english().Get(base + "mid").has_value(), std::string(key) == "GONextWin") << base << "mid";
    }
}

TEST(EnglishScreens, EveryKeyTheScreensReadExists) {
    // The keys are gathered first, fixed names here and numbered ones in the loops below, and are
    // checked together at the end.
    std::vector<std::string> keys = {
        "critical.accept", "critical.gdpr", "critical.gdpr_sorry", "critical.main_menu.new_game",
        "critical.main_menu.continue_game", "critical.main_menu.tutorial", "critical.coding_screen.unlock",
        "critical.coding_screen.tut02", "critical.msg_screen.load", "critical.tutorial.next_text",
        "critical.tutorial.next_text2", "critical.tutorial.20a", "critical.tutorial.20b",
        "critical.tutorial.mother_of_hens.tip_01", "critical.tutorial.mother_of_hens.tip_02", "filters.default_name",
        "msgs.by", "msgs.reactions", "dialogue_screen.settings.tutorial_reset_creation", "dialogue_screen.settings.easy",
        "dialogue_screen.settings.normal", "dialogue_screen.settings.hard", "title_screen.select_character_tip"};
    for (const char* word : {"numbers", "words", "icon", "full", "half", "hide"}) keys.push_back(std::string("dialogue_screen.settings.") + word);
    for (const char* word : {"next", "back", "ok"}) keys.push_back(std::string("dialogue_screen.tutorial.") + word);
    for (const char* word : {"next", "back", "ok", "presetYes", "presetNo"}) keys.push_back(std::string("title_screen.creation_modal.") + word);
    for (int level = 1; level <= 5; ++level) {
        for (const char* prefix : {"critical.levels.", "critical.profile.name_", "critical.profile.header_", "critical.main_screen.profile_"})
            keys.push_back(prefix + twoDigits(level));
    }
    // The two prefixes differ in form: bias 3 gives flaw03 without an underscore, but bias_03 with
    // one.
    for (int bias = 1; bias <= 14; ++bias) {
        keys.push_back("critical.profile.flaw" + twoDigits(bias));
        keys.push_back("critical.profile.bias_" + twoDigits(bias));
    }
    // Covers pages 01 to 34. Pages 20a and 20b do not fit the number pattern and stand in the
    // fixed list above.
    for (int page = 1; page <= 34; ++page) keys.push_back("critical.tutorial." + twoDigits(page));
    // Indexed by bias from 0 to 10, so it needs eleven entries, one for each pass of the loop
    // below. Together they ask for 38 keys.
    const int optionsPerBias[] = {6, 3, 3, 3, 2, 4, 4, 3, 4, 3, 3};
    for (int bias = 0; bias <= 10; ++bias) {
        // The option digit follows the two bias digits without a separator: bias 0, option 6 is
        // "006" and bias 10, option 3 is "103".
        for (int option = 1; option <= optionsPerBias[bias]; ++option)
            keys.push_back("critical.tutorial.mother_of_hens." + twoDigits(bias) + std::to_string(option));
    }
    // EXPECT rather than ASSERT, so one run lists each key that is missing or empty.
    for (const auto& key : keys) EXPECT_FALSE(english().GetSafe(key).empty()) << key;
}

TEST(DeliveredTranslations, HaveEveryEnglishKeyAndTheSameLanguageIndependentValues) {
    // Message tags, numbers, stat changes, triggers, outlets and emoji, and the tags each node type
    // offers, are the same in every language; everything else is translated.
    const std::set<std::string> shared = {"tags", "total", "likes", "hearts", "angry", "comments", "shares", "reacts",
                                          "paranoia01", "good01", "food01", "danger01", "veg01", "nut01", "trigger01",
                                          "medium", "react01"};
    // Collects a set of tags per type and drops the row numbers. Languages may order their values
    // differently, as the fear value shows, and still compare equal.
    auto nodeTags = [](const I18n& table) {
        std::map<std::string, std::set<std::string>> tags;
        for (int group = 0; group < kNodeTypes; ++group) {
            for (int i = 0; i < kValueRows; ++i) {
                auto tag = table.Get("nodes.temp." + typeKeyword(group) + ".tags." + valueNumber(i));
                if (tag && !tag->empty()) tags[typeKeyword(group)].insert(*tag);
            }
        }
        return tags;
    };
    for (const char* language : {"cz", "sk", "hu"}) {
        if (!packagedAssets().find(std::string("I18n/") + language, {".json"})) continue; // not delivered yet
        SCOPED_TRACE(language);
        I18n table(packagedAssets());
        ASSERT_TRUE(table.LoadTranslations(language));
        std::vector<std::string> missing, differing;
        // Walks the English keys, so a key that exists only in the translation is not reported.
        for (const auto& [key, value] : english().translations()) {
            auto other = table.Get(key);
            if (!other) {
                missing.push_back(key);
                // Leaves this key before the comparison below, which dereferences the translated
                // value.
                continue;
            }
            const bool catalogue = key.rfind("msgs2.", 0) == 0;
            // The part after the last dot is the field name, so a key ending in ".likes" is looked
            // up as "likes". The names count only under msgs2., so a field of the same name
            // elsewhere may differ.
            if (catalogue && shared.count(key.substr(key.rfind('.') + 1)) && *other != value) differing.push_back(key);
        }
        // Sorted so that the key named first in a failure does not depend on the order in which
        // the table is walked.
        std::sort(missing.begin(), missing.end());
        std::sort(differing.begin(), differing.end());
        // GoogleTest evaluates the streamed text only when the check fails, so front() is not
        // reached on an empty vector.
        EXPECT_TRUE(missing.empty()) << missing.size() << " keys missing, first " << missing.front();
        EXPECT_TRUE(differing.empty()) << differing.size() << " shared values differ, first " << differing.front();
        EXPECT_EQ(nodeTags(table), nodeTags(english()));
    }
}
