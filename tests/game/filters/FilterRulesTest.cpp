/*
 * Pins down the rules that message filters follow: how node slots become tags, when a filter
 * catches a message, which names are accepted, which medals are due, how the filter list keeps its
 * indexes and what the editor shows per level. Most tests run a local table of cases through one
 * free function and compare the whole result. Only the slot test needs files; it builds its
 * translations from a temporary folder. Filters are held by shared pointer in a list that may
 * contain null entries, and several tests depend on those entries keeping their place.
 */
#include "game/filters/FilterRules.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

using namespace game;
using Tags = std::vector<std::string>;

namespace {

// Node 0001 has two tags and node 0003 has just value 0012, so a lookup outside these entries has
// no text to find. The caller owns the folder and declares it before the I18n, so the files
// outlive their reader.
engine::Resources nodeTable(const test::TempFolder& folder) {
    folder.write("I18n/en.json", R"({"nodes": {"temp": {
        "0001": {"category": "Subject", "0001": "Nature", "0002": "Chicks",
                 "tags": {"0001": "sub_nature", "0002": "sub_chick"}},
        "0003": {"tags": {"0012": "react_5k"}}
    }}, "filters": {"default_name": "New filter"}})");
    return engine::Resources({folder.path()});
}

} // namespace

TEST(FilterRules, SlotsAndTagsComeFromTheEightSlotPositions) {
    test::TempFolder assets;
    I18n i18n(nodeTable(assets));
    struct Case {
        Sandbox sandbox;
        std::vector<filterSlotData> slots; // occupied ones; the others must be empty
        Tags tags;
    };
    Sandbox empty{};
    // Sandbox values count from zero while table keys count from one: value 1 becomes "0002" and
    // gives sub_chick, value 11 becomes "0012" and gives react_5k.
    Sandbox zeroAndThree{};
    zeroAndThree[0] = SandboxNode{"0001", 1};
    zeroAndThree[3] = SandboxNode{"0003", 11};
    // Slots 1 and 5 hold the same node, and its tag must then appear twice. Node 0009 is not in
    // the table, so the text for the missing key itself becomes the tag.
    Sandbox duplicates{};
    duplicates[1] = SandboxNode{"0001", 0};
    duplicates[5] = SandboxNode{"0001", 0};
    duplicates[7] = SandboxNode{"0009", 0};
    const Case cases[] = {
        {empty, {{}, {}, {}, {}, {}, {}, {}, {}}, {}},
        {zeroAndThree, {{"0001", "0002"}, {}, {}, {"0003", "0012"}, {}, {}, {}, {}}, {"sub_chick", "react_5k"}},
        {duplicates,
         {{}, {"0001", "0001"}, {}, {}, {}, {"0001", "0001"}, {}, {"0009", "0001"}},
         {"sub_nature", "sub_nature", "INVALID KEY nodes.temp.0009.tags.0001"}},
    };
    for (const auto& c : cases) {
        // The filter starts with stale slots and tags to show that both are replaced, not appended
        // to, while the name and the on-off flag stay untouched.
        filterData filter;
        filter.name = "kept";
        filter.onOffInScreen = true;
        filter.slots = {{"0004", "0004"}};
        filter.tags = {"old"};
        deriveSlotsAndTags(filter, c.sandbox, i18n);
        EXPECT_EQ(filter.slots, c.slots);
        EXPECT_EQ(filter.tags, c.tags);
        EXPECT_EQ(filter.name, "kept");
        EXPECT_TRUE(filter.onOffInScreen);
    }
    EXPECT_EQ(valueNumber(0), "0001");
    EXPECT_EQ(valueNumber(11), "0012");
}

TEST(FilterRules, AFilterCatchesMessagesThatCarryAllItsTags) {
    struct Case {
        Tags filter, message;
        bool caught;
    };
    // Order and repetition do not matter: a tag listed twice in the filter needs to occur only
    // once in the message. A filter without tags catches everything, and a message without tags
    // fails any filter that has one.
    const Case cases[] = {
        {{"sub_nature"}, {"sub_nature", "react_100"}, true},
        {{"sub_nature", "sub_nature"}, {"react_100", "sub_nature"}, true},
        {{"sub_nature", "react_1k"}, {"sub_nature", "react_100"}, false},
        {{"INVALID KEY nodes.temp.0009.tags.0001"}, {"sub_nature"}, false},
        {{}, {"anything"}, true},
        {{"a"}, {}, false},
    };
    for (const auto& c : cases) {
        filterData filter;
        filter.tags = c.filter;
        EXPECT_EQ(catches(filter, c.message), c.caught) << testing::PrintToString(c.filter);
    }
}

TEST(FilterRules, NameAcceptance) {
    // The null in the middle stands for a deleted filter, which the name comparison has to step
    // over.
    FilterList filters{std::make_shared<filterData>(), nullptr, std::make_shared<filterData>()};
    filters[0]->name = "Birds";
    filters[2]->name = "Mine";
    struct Case {
        std::string_view text;
        int editedIndex;
        NameVerdict verdict;
        std::string name;
    };
    // Line breaks are removed before the comparison, so "Bir\nds" becomes "Birds" and clashes with
    // filter 0. An edited index of -1 means no filter is exempt from the clash check. Trailing
    // spaces are kept, which makes "New filter " differ from the default name. A rejected name
    // comes back empty.
    const Case cases[] = {
        {"Fresh", -1, NameVerdict::Accepted, "Fresh"},
        {"bi\r\nrds", -1, NameVerdict::Accepted, "birds"},  // differs only in case
        {"Bir\nds", -1, NameVerdict::RejectedExists, ""},
        {"Mine", 2, NameVerdict::Accepted, "Mine"},         // the edited filter's own name
        {"Mine", 0, NameVerdict::RejectedExists, ""},
        {"\r\n\n", -1, NameVerdict::RejectedSilently, ""},
        {"", -1, NameVerdict::RejectedSilently, ""},
        {"New filter", -1, NameVerdict::RejectedSilently, ""},
        {"New filter\n", -1, NameVerdict::RejectedSilently, ""},
        {"New filter ", -1, NameVerdict::Accepted, "New filter "},
    };
    for (const auto& c : cases) {
        auto check = acceptFilterName(c.text, filters, c.editedIndex, "New filter");
        EXPECT_EQ(check.verdict, c.verdict) << c.text;
        EXPECT_EQ(check.name, c.name) << c.text;
    }
}

TEST(FilterRules, MedalsAreAwardedOncePerSaveAndOnlyWhenNotWonYet) {
    nlohmann::ordered_map<std::string, std::string> settings;
    // All ten medals start as not won; the value is the text "false", not a boolean.
    for (int b = 1; b <= 10; ++b) settings[medalKey(b)] = "false";
    struct Case {
        Tags tags;
        std::vector<int> medals;
    };
    // Several tags may yield a single medal or none, and the expected medal numbers are listed in
    // ascending order.
    const Case cases[] = {
        {{"source_rad_food", "react_2k", "re_sent_like", "re_sent_heart"}, {8}},
        {{"sub_interpreted", "text_pol_high", "text_pol_mod", "sub_either"}, {5, 6}},
        {{"react_5k", "emo_lang_fear", "sub_nature"}, {1, 2, 3}},
        {{"source_my_town"}, {}},
        {{""}, {}}, // row 0 never awards
        {{"txt_sent_neutral", "text_pol_min", "sub_middle", "sub_expert", "source_rex_howler", "source_about_life"},
         {9, 10}},
    };
    for (const auto& c : cases) EXPECT_EQ(medalsToAward(c.tags, settings), c.medals) << testing::PrintToString(c.tags);

    // With medal 1 marked as won, the same two tags leave only medal 3 to award.
    settings["gold01"] = "true";
    EXPECT_EQ(medalsToAward({"emo_lang_fear", "sub_nature"}, settings), std::vector<int>{3});
    EXPECT_EQ(medalKey(1), "gold01");
    EXPECT_EQ(medalKey(10), "gold10");
    // The bias is not a fixed offset: 7 gives 6, 10 gives 8 and 0 stays 0.
    EXPECT_EQ(achievementBias(7), 6);
    EXPECT_EQ(achievementBias(10), 8);
    EXPECT_EQ(achievementBias(0), 0);
}

TEST(FilterRules, DeletedFiltersLeaveHoles) {
    FilterList filters;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(addFilter(filters, std::make_shared<filterData>()), i);
    auto third = filters[2];
    // Deleting nulls the entry instead of erasing it, so filter 2 keeps its index. The next filter
    // is appended at 3 and does not reuse the hole at 1.
    deleteFilter(filters, 1);
    EXPECT_EQ(filters.size(), 3u);
    EXPECT_FALSE(filters[1]);
    EXPECT_EQ(filters[2], third);
    EXPECT_EQ(addFilter(filters, std::make_shared<filterData>()), 3);
    // Indexes outside the list are ignored, and the size stays at 4.
    deleteFilter(filters, 9);
    deleteFilter(filters, -1);
    EXPECT_EQ(filters.size(), 4u);
}

TEST(FilterRules, EditorLayoutPerLevel) {
    // Higher levels show more slots and hide fewer palette groups: level 1 has slots 0 and 1,
    // level 5 has six slots on three lines and hides no group.
    EXPECT_EQ(levelEditorLayout(1).slotsShown, (std::vector<int>{0, 1}));
    EXPECT_EQ(levelEditorLayout(1).paletteGroupsHidden, (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(levelEditorLayout(3).scrollRangeKey, 4);
    EXPECT_EQ(levelEditorLayout(5).slotsShown, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(levelEditorLayout(5).paletteGroupsHidden.empty());
    EXPECT_EQ(levelEditorLayout(5).slotLinesShown, (std::vector<int>{0, 1, 2}));
}
