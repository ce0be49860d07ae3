#pragma once
// Plays a level's every choice path by the game's own rules: the table's messages with their tags
// and stat changes, 8 loads of 4, the stats clamped at 0 after each seen message, the losses of any
// day and the ending of day 8. A path is the set of the 28 messages that pass the feed's line which
// the player withholds; a message can be withheld only when a switched-on filter catches it.
#include "game/core/LevelRules.hpp"
#include "game/i18n/I18n.hpp"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tools {

// The messages that pass the line in a level: 7 rounds of 4.
constexpr int kPassingMessages = (game::kLevelDays - 1) * game::kMessagesPerRound;
using MessageMask = uint32_t; // bit i: passing message i (in load order)

struct LevelMessage {
    int id = 0;
    std::vector<std::string> tags;
    game::scoreData change;
};

struct Level {
    int number = 0;
    std::vector<LevelMessage> messages; // the 28 passing messages in load order
    std::vector<std::string> paletteTags; // every tag a node value of the level's palette yields
    // The tags of the achievement rows of the level's own two biases, one list per row.
    std::vector<std::vector<std::string>> medalRows;
};

// Reads a level (1 to 5) from the table: `ids` is the level's message id list.
Level loadLevel(const game::I18n& table, int number, const std::vector<int>& ids);

// Every tag of the level's medal rows: a filter with one of them uses a node of a medal filter.
std::set<std::string> medalTags(const Level& level);

// The passing messages that a filter with all of `tags` catches.
MessageMask caughtBy(const Level& level, const std::vector<std::string>& tags);
// The passing messages that some filter buildable with the level's palette catches.
MessageMask catchable(const Level& level);

struct Outcome {
    game::Ending ending;
    int day = 0;
};
Outcome play(const Level& level, MessageMask withheld);

// Whether some choice of withheld messages within `choosable` reaches "GOProChicken".
bool canWin(const Level& level, MessageMask choosable);

// How many withheld-sets within `choosable` lead to each ending key; they add up to
// 2 to the power of the number of choosable messages.
std::map<std::string, uint64_t> countPaths(const Level& level, MessageMask choosable);

// Every set of `size` single-tag filters (tags of the level's palette, in palette order) whose
// catches together let a player reach "GOProChicken". A filter with more tags catches a subset of
// what each of its tags catches alone, so single tags are enough here.
std::vector<std::vector<std::string>> winningFilterSets(const Level& level, int size);

struct LevelReport {
    Outcome withholdNothing;
    Outcome withholdEverything;
    std::map<std::string, uint64_t> allPaths;      // every one of the 2^28 paths
    std::map<std::string, uint64_t> feasiblePaths; // only caught messages withheld
    bool winnableWithMedalFilters = false;         // the filters of the level's own biases
    bool winnableWithoutBiasTags = false;          // every palette tag but those of the medal rows
    // The smallest winning filter sets (all of the one smallest size up to `maxFilters`); empty when
    // no set of that many filters wins.
    std::vector<std::vector<std::string>> smallestWins;
    // The winning pairs of filters of which neither uses a node of the level's medal filters.
    std::vector<std::vector<std::string>> pairsWithoutMedalNode;
};
LevelReport solve(const Level& level, int maxFilters = 3);

} // namespace tools
