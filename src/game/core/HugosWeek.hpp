#pragma once
// How Hugo's week went, day by day, for the game-over dialog: his six stats at the end of each
// day, how many posts he saw and how many the player withheld, and the posts he saw with what
// they did to him. Plain data that a save file can carry as it is.
#include "game/core/Records.hpp"

#include <vector>

namespace game {

struct SeenPost {
    int id = 0;
    scoreData change; // what seeing it did to each stat (before raising stats below 0)

    bool operator==(const SeenPost&) const = default;
};

struct WeekDay {
    int day = 0;
    scoreData score; // after the day's round
    int seen = 0;
    int withheld = 0;
    std::vector<SeenPost> seenPosts; // in the order Hugo saw them

    bool operator==(const WeekDay&) const = default;
};

struct HugosWeek {
    std::vector<WeekDay> days;

    // The harm of a post: the fear, food, danger and nature it brought minus the kindness; the
    // health-nut stat ends nothing and counts for nothing.
    static int harm(const scoreData& change);
    // The seen posts of the week that harmed Hugo most, at most `count`, the worst first; among
    // equal harm the earlier one first. Posts that did no harm are not listed.
    std::vector<SeenPost> mostHurtful(size_t count) const;

    bool operator==(const HugosWeek&) const = default;
};

void to_json(ordered_json& j, const SeenPost& r);
void from_json(const ordered_json& j, SeenPost& r);
void to_json(ordered_json& j, const WeekDay& r);
void from_json(const ordered_json& j, WeekDay& r);
void to_json(ordered_json& j, const HugosWeek& r);
void from_json(const ordered_json& j, HugosWeek& r);

} // namespace game
