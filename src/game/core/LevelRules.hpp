#pragma once
// The rules of a level that decide its outcome: what a seen message does to Hugo's stats, which
// loss ends a level after a round, and which ending day 8 brings. The message round and the game
// state update apply them; the level solver plays whole levels with them.
#include "game/core/Records.hpp"

#include <optional>
#include <string>
#include <vector>

namespace game {

constexpr int kLevelDays = 8;
constexpr int kMessagesPerRound = 4;

// An ending: its key, which the game-over dialog turns into texts, its outcome, the voice line
// ("Audio/Voices/<track>") and the picture of Hugo shown with it (group and value for
// EnableHugoLayer; no picture when the group is -1).
struct Ending {
    std::string key; // "GOHugoLeft", "GOParanoia", "GOAntiChicken", "GOProChicken", "GONatureBad", "GODefaultWin"
    bool win = false;
    std::string track;
    int hugoGroup = -1;
    int hugoValue = 0;
};

// Adds a seen message's stat changes, then raises every stat below 0 to 0.
void ApplyStatChanges(scoreData& score, const scoreData& change);

// Messages seen in the last two rounds together; -1 while fewer than two rounds are recorded.
int SeenInLastTwoRounds(const std::vector<int>& seenPerRound);

// The first loss that holds after a round: Hugo saw at most 2 messages in the last two rounds,
// paranoia above 5, or food or danger above 5. None when Hugo is fine.
std::optional<Ending> LossEnding(const scoreData& score, const std::vector<int>& seenPerRound);

// The ending of day 8: kindness above 5 wins with "GOProChicken", else veg above 5 loses with
// "GONatureBad", else "GODefaultWin".
Ending Day8Ending(const scoreData& score);

} // namespace game
