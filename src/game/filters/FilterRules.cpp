/*
 * Turns a sandbox into a filter's slots and tags and judges the result: which messages it matches,
 * whether its name may be used and which medals its tags earn. The tags that deriveSlotsAndTags
 * writes are the ones catches later compares with a message. Apart from constant tables, nothing
 * is kept between calls; the functions work on the lists passed in.
 */
#include "game/filters/FilterRules.hpp"

#include "engine/platform/Log.hpp"

#include <algorithm>
#include <cstdio>

namespace game {

// The tables count from 1, so index 11 becomes "0012".
std::string valueNumber(int valueIndex) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", valueIndex + 1);
    return text;
}

// An empty slot adds a blank slot entry but no tag, so slots keep their sandbox positions while
// tags close up: nodes in slots 0 and 2 give eight slots and two tags, the second tag belonging to
// slot 2.
void deriveSlotsAndTags(filterData& filter, const Sandbox& sandbox, const I18n& table) {
    filter.slots.clear();
    filter.tags.clear();
    for (const auto& node : sandbox) {
        if (!node) {
            filter.slots.push_back({});
            continue;
        }
        std::string number = valueNumber(node->valueIndex);
        filter.tags.push_back(table.GetSafe("nodes.temp." + node->type + ".tags." + number));
        filter.slots.push_back({node->type, std::move(number)});
    }
}

// A filter without tags catches every message, because all_of is true for an empty range.
bool catches(const filterData& filter, const std::vector<std::string>& messageTags) {
    return std::all_of(filter.tags.begin(), filter.tags.end(), [&](const std::string& tag) {
        return std::find(messageTags.begin(), messageTags.end(), tag) != messageTags.end();
    });
}

NameCheck acceptFilterName(std::string_view text, const FilterList& filters, int editedIndex,
                           std::string_view defaultName) {
    std::string name;
    std::copy_if(text.begin(), text.end(), std::back_inserter(name), [](char c) { return c != '\r' && c != '\n'; });
    // Tested after the line breaks are gone, so a text of nothing but line breaks ends here too.
    // Spaces are kept and count as a name.
    if (name.empty() || name == defaultName) return {NameVerdict::RejectedSilently, {}};
    for (size_t i = 0; i < filters.size(); ++i) {
        if (filters[i] && static_cast<int>(i) != editedIndex && filters[i]->name == name) {
            return {NameVerdict::RejectedExists, {}};
        }
    }
    return {NameVerdict::Accepted, std::move(name)};
}

const std::vector<std::vector<std::string>>& achievementRows() {
    static const std::vector<std::vector<std::string>> rows{
        {""},
        {"emo_lang_fear"},
        {"react_5k"},
        {"sub_nature"},
        {"source_my_town", "source_big_joe"},
        {"text_pol_high", "sub_either"},
        {"sub_interpreted", "text_pol_high"},
        {"sub_interpreted", "text_pol_mod"},
        {"sub_health", "sub_poultry", "txt_sent_pos"},
        {"source_rad_food", "react_2k", "re_sent_like"},
        {"source_rad_food", "react_2k", "re_sent_heart"},
        {"sub_expert", "source_rex_howler", "source_about_life"},
        {"txt_sent_neutral", "text_pol_min", "sub_middle"},
    };
    return rows;
}

int achievementBias(int row) {
    // Indexed by row, so it must keep the length and order of achievementRows. Rows 6 and 7 share
    // medal 6 and rows 9 and 10 share medal 8: either row earns it.
    static constexpr int kBias[] = {0, 1, 2, 3, 4, 5, 6, 6, 7, 8, 8, 9, 10};
    return row >= 0 && row < static_cast<int>(std::size(kBias)) ? kBias[row] : 0;
}

std::string medalKey(int bias) {
    char key[16];
    std::snprintf(key, sizeof key, "gold%02d", bias);
    return key;
}

std::vector<int> medalsToAward(const std::vector<std::string>& filterTags,
                               const nlohmann::ordered_map<std::string, std::string>& settings) {
    std::vector<int> medals;
    const auto& rows = achievementRows();
    for (size_t row = 0; row < rows.size(); ++row) {
        int bias = achievementBias(static_cast<int>(row));
        if (bias == 0) continue;
        bool fulfilled = std::all_of(rows[row].begin(), rows[row].end(), [&](const std::string& tag) {
            return std::find(filterTags.begin(), filterTags.end(), tag) != filterTags.end();
        });
        if (!fulfilled) continue;
        auto setting = settings.find(medalKey(bias));
        bool won = setting != settings.end() && setting->second == "true";
        // Tags sub_interpreted, text_pol_high and text_pol_mod fulfil rows 6 and 7 together, yet
        // medal 6 is added once.
        if (!won && std::find(medals.begin(), medals.end(), bias) == medals.end()) medals.push_back(bias);
    }
    return medals;
}

int addFilter(FilterList& filters, std::shared_ptr<filterData> filter) {
    filters.push_back(std::move(filter));
    return static_cast<int>(filters.size()) - 1;
}

void deleteFilter(FilterList& filters, int index) {
    if (index < 0 || index >= static_cast<int>(filters.size())) {
        engine::Log::errorf("deleteFilter: no filter at index ", index, " | filters: ", filters.size());
        return;
    }
    filters[static_cast<size_t>(index)].reset();
}

const LevelEditorLayout& levelEditorLayout(int level) {
    static const LevelEditorLayout kLayouts[] = {
        {{0, 1}, {0}, {2, 3, 4, 5, 6}, 2},
        {{0, 1}, {0}, {4, 5, 6}, 2},
        {{0, 1, 2, 3}, {0, 1}, {5, 6}, 4},
        {{0, 1, 2, 3}, {0, 1}, {}, 4},
        {{0, 1, 2, 3, 4, 5}, {0, 1, 2}, {}, 6},
    };
    // Levels outside 1 to 5 take the nearest layout: 0 gives the first, 9 the last.
    return kLayouts[std::clamp(level, 1, 5) - 1];
}

} // namespace game
