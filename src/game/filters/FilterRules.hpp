#pragma once
// The grammar of filters: how the sandbox's slots become a filter's slots and tags, which
// messages a filter catches, which names are accepted, which medals a saved filter earns, and
// what each level offers in the editor.
#include "game/core/Records.hpp"
#include "game/i18n/I18n.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

constexpr int kFilterSlotCount = 8;

// A node dropped into a sandbox slot: its type keyword ("0001") and its zero-based value index.
struct SandboxNode {
    std::string type;
    int valueIndex = 0;
};
using Sandbox = std::array<std::optional<SandboxNode>, kFilterSlotCount>;

// A value index as the four-digit value number of the tables: 0 is "0001".
std::string valueNumber(int valueIndex);

// Replaces the filter's slots (always 8) and tags (one per occupied slot, in slot order,
// duplicates kept), looking each tag up in `table`. Name, colour and switch stay.
void deriveSlotsAndTags(filterData& filter, const Sandbox& sandbox, const I18n& table);

// Every tag of the filter occurs among the message's tags.
bool catches(const filterData& filter, const std::vector<std::string>& messageTags);

enum class NameVerdict { Accepted, RejectedSilently, RejectedExists };
struct NameCheck {
    NameVerdict verdict;
    std::string name; // the one-line name when accepted, else empty
};
// Line breaks removed; empty or the default name is rejected silently; a name held by another
// filter (compared exactly; holes and `editedIndex` skipped) is rejected with "saveNameExists".
NameCheck acceptFilterName(std::string_view text, const FilterList& filters, int editedIndex,
                           std::string_view defaultName);

// The achievement rows: row 0 is a placeholder, rows 1 to 12 list the tags a saved filter needs.
const std::vector<std::vector<std::string>>& achievementRows();
// The medal (bias number 1 to 10) of a row; 0 for row 0.
int achievementBias(int row);
// The settings key of a medal: "gold01" … "gold10".
std::string medalKey(int bias);
// The medals that a filter with these tags earns and that `settings` does not mark "true" yet:
// each medal once, in row order. The caller awards them (and sets their keys).
std::vector<int> medalsToAward(const std::vector<std::string>& filterTags,
                               const nlohmann::ordered_map<std::string, std::string>& settings);

// A deleted filter leaves a hole so that later filters keep their index; new filters go last.
int addFilter(FilterList& filters, std::shared_ptr<filterData> filter);
void deleteFilter(FilterList& filters, int index);

// What the editor shows at a level (1 to 5).
struct LevelEditorLayout {
    std::vector<int> slotsShown;
    std::vector<int> slotLinesShown;
    std::vector<int> paletteGroupsHidden;
    int scrollRangeKey;
};
const LevelEditorLayout& levelEditorLayout(int level);

} // namespace game
