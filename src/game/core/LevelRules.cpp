/*
 * Decides a level's outcome from the stats and the seen counts passed in, keeping no state of its
 * own. The loss check builds on the two-round count; the day 8 choice looks at the stats alone.
 */
#include "game/core/LevelRules.hpp"

#include <algorithm>

namespace game {

void ApplyStatChanges(scoreData& score, const scoreData& change) {
    int* stats[] = {&score.paranoia, &score.good, &score.food, &score.danger, &score.veg, &score.nut};
    const int changes[] = {change.paranoia, change.good, change.food, change.danger, change.veg, change.nut};
    // Both arrays must list the stats in the same order. A stat of 1 with a change of -3 ends at
    // 0, and the lost 2 is not carried over.
    for (int i = 0; i < 6; ++i) *stats[i] = std::max(0, *stats[i] + changes[i]);
}

int SeenInLastTwoRounds(const std::vector<int>& seenPerRound) {
    size_t n = seenPerRound.size();
    return n < 2 ? -1 : seenPerRound[n - 1] + seenPerRound[n - 2];
}

std::optional<Ending> LossEnding(const scoreData& score, const std::vector<int>& seenPerRound) {
    int seen = SeenInLastTwoRounds(seenPerRound);
    // The -1 for too few rounds fails `seen >= 0`, so no early loss.
    if (seen >= 0 && seen <= 2) return Ending{"GOHugoLeft", false, "paranoia", 5, 4};
    if (score.paranoia > 5) return Ending{"GOParanoia", false, "paranoia", 5, 3};
    if (score.food > 5 || score.danger > 5) {
        // Food has to be strictly ahead to be the one that turned Hugo against his chickens.
        bool food = score.food > score.danger;
        // At food 6 and danger 6 the track is "danger".
        return Ending{"GOAntiChicken", false, food ? "food" : "danger", food ? 2 : 1, 3};
    }
    return std::nullopt;
}

Ending Day8Ending(const scoreData& score) {
    if (score.good > 5) return {"GOProChicken", true, "good", 3, 3};
    if (score.veg > 5) return {"GONatureBad", false, "veg", 4, 3};
    return {"GODefaultWin", true, "good", -1, 0};
}

} // namespace game
