#pragma once
// Plays a level's every choice path by the game's own rules: the table's messages with their tags
// and stat changes, 8 loads of 4, the stats clamped at 0 after each seen message, the losses of any
// day and the ending of day 8. A path is the set of the 28 messages that pass the feed's line which
// the player withholds; a message can be withheld only when a switched-on filter catches it.
#include "game/core/LevelRules.hpp"
#include "game/i18n/I18n.hpp"

#include <cstdint>
#include <map>
#include <optional>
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

// The passing messages that a filter with all of `tags` catches.
MessageMask caughtBy(const Level& level, const std::vector<std::string>& tags);
// The passing messages that some filter buildable with the level's palette catches.
MessageMask catchable(const Level& level);

struct Outcome {
    game::Ending ending;
    int day = 0;
};
Outcome play(const Level& level, MessageMask withheld);

// How many withheld-sets within `choosable` lead to each ending key; they add up to
// 2 to the power of the number of choosable messages.
std::map<std::string, uint64_t> countPaths(const Level& level, MessageMask choosable);

// The fewest single-tag filters (tags of the level's palette, at most `maxFilters`) whose catches
// let a player reach "GOProChicken"; none when no such set exists. A filter with more tags
// catches a subset of what each of its tags catches alone, so single tags are enough here.
std::optional<std::vector<std::string>> smallestWinningFilters(const Level& level, int maxFilters);

struct LevelReport {
    Outcome withholdNothing;
    Outcome withholdEverything;
    std::map<std::string, uint64_t> allPaths;      // every one of the 2^28 paths
    std::map<std::string, uint64_t> feasiblePaths; // only caught messages withheld
    bool winnableWithMedalFilters = false;         // the filters of the level's own biases
    bool winnableWithoutBiasTags = false;          // every palette tag but those of the medal rows
    std::optional<std::vector<std::string>> smallestWin;
};
LevelReport solve(const Level& level, int maxFilters = 3);

} // namespace tools
