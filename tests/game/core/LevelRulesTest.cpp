/*
 * Checks the score rules as plain functions, without a level or a controller: how stat changes are
 * applied, which loss a score and the seen messages lead to, and how day 8 ends.
 */
#include "game/core/LevelRules.hpp"

#include <gtest/gtest.h>

using namespace game;

// Paranoia 1 with a change of -3 would be -2 and stops at 0, and danger 0 with -1 stays there.
TEST(LevelRules, StatChangesAddThenClampAtZero) {
    scoreData score{1, 2, 0, 0, 0, 0};
    ApplyStatChanges(score, {-3, 1, 2, -1, 0, 4});
    EXPECT_EQ(score, (scoreData{0, 3, 2, 0, 0, 4}));
}

TEST(LevelRules, LossesInOrderAndTheDay8Ending) {
    struct Case {
        scoreData score;
        std::vector<int> seen;
        const char* loss; // "" for none
    };
    const Case cases[] = {
        {{}, {4}, ""},                              // one round recorded: Hugo cannot have left yet
        {{}, {5, 1, 1}, "GOHugoLeft"},              // 2 seen in the last two rounds
        {{6, 0, 0, 0, 0, 0}, {0, 2}, "GOHugoLeft"}, // leaving comes first
        {{6, 0, 0, 0, 0, 0}, {4, 3}, "GOParanoia"},
        {{5, 0, 6, 6, 0, 0}, {4, 3}, "GOAntiChicken"},
        {{5, 9, 5, 5, 9, 9}, {4, 3}, ""},           // 5 is still fine
    };
    for (const auto& c : cases) {
        auto loss = LossEnding(c.score, c.seen);
        // An absent loss is turned into an empty key, so one comparison covers both outcomes.
        EXPECT_EQ(loss ? loss->key : "", c.loss);
        if (loss) {
            EXPECT_FALSE(loss->win);
        }
    }
    // Good at 6 decides before veg is looked at, so even veg 9 wins here.
    EXPECT_EQ(Day8Ending({0, 6, 0, 0, 9, 0}).key, "GOProChicken");
    EXPECT_EQ(Day8Ending({0, 5, 0, 0, 6, 0}).key, "GONatureBad");
    EXPECT_FALSE(Day8Ending({0, 5, 0, 0, 6, 0}).win);
    EXPECT_EQ(Day8Ending({0, 5, 0, 0, 5, 0}).key, "GODefaultWin");
    EXPECT_TRUE(Day8Ending({}).win);
}
