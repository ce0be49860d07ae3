#include "game/core/LevelRules.hpp"

#include <algorithm>

namespace game {

void ApplyStatChanges(scoreData& score, const scoreData& change) {
    int* stats[] = {&score.paranoia, &score.good, &score.food, &score.danger, &score.veg, &score.nut};
    const int changes[] = {change.paranoia, change.good, change.food, change.danger, change.veg, change.nut};
    for (int i = 0; i < 6; ++i) *stats[i] = std::max(0, *stats[i] + changes[i]);
}

int SeenInLastTwoRounds(const std::vector<int>& seenPerRound) {
    size_t n = seenPerRound.size();
    return n < 2 ? -1 : seenPerRound[n - 1] + seenPerRound[n - 2];
}

std::optional<Ending> LossEnding(const scoreData& score, const std::vector<int>& seenPerRound) {
    int seen = SeenInLastTwoRounds(seenPerRound);
    if (seen >= 0 && seen <= 2) return Ending{"GOHugoLeft", false};
    if (score.paranoia > 5) return Ending{"GOParanoia", false};
    if (score.food > 5 || score.danger > 5) return Ending{"GOAntiChicken", false};
    return std::nullopt;
}

Ending Day8Ending(const scoreData& score) {
    if (score.good > 5) return {"GOProChicken", true};
    if (score.veg > 5) return {"GONatureBad", false};
    return {"GODefaultWin", true};
}

} // namespace game
