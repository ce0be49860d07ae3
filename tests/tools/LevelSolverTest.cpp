// The shipped levels, played through every choice path by the game's rules: each is lost by a
// player who filters nothing or withholds everything, won by one who filters well, needs its own
// two biases, and is harder than the one before.
#include "levelsolver/LevelSolver.hpp"

#include "engine/platform/Log.hpp"
#include "game/core/TitleController.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <set>

namespace {

// Built on the first call and then shared, so the tests pay for loading the assets once; callers
// get a reference to the same table.
game::I18n& english() {
    static game::I18n table(engine::Resources({HF_SOURCE_DIR "/assets"}));
    return table;
}

// One set bit per message that can pass: with 28 messages this is 0xFFFFFFF, a player free to
// withhold any of them.
const tools::MessageMask kEveryMessage = (tools::MessageMask{1} << tools::kPassingMessages) - 1;

// The controller that hands out the message ids gets its storage in a fresh folder, so it finds no
// save from an earlier run. The folder is declared first and so outlives the controller.
tools::Level level(int number) {
    test::TempFolder data;
    game::TitleController controller(engine::Storage(data.path()), english());
    return tools::loadLevel(english(), number, controller.levelMessageIds(number));
}

// The uint64_t start value keeps the sum in 64 bits; an empty map adds up to 0.
uint64_t total(const std::map<std::string, uint64_t>& counts) {
    return std::accumulate(counts.begin(), counts.end(), uint64_t{0}, [](uint64_t s, const auto& c) { return s + c.second; });
}

// The parameter is the level number. While a test of this fixture runs, an error line in the log
// counts as a failure, so a missing text or asset cannot go by unnoticed.
class LevelSolver : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        previous = engine::Log::setSink([](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) ADD_FAILURE() << line;
        });
    }
    // The sink is global to the process, so the earlier one goes back before the next test.
    void TearDown() override { engine::Log::setSink(previous); }
    engine::Log::Sink previous;
};

} // namespace

TEST_P(LevelSolver, LostByDoingNothingOrEverythingWonByTheMedalFilters) {
    tools::Level l = level(GetParam());
    // The solver reads four messages in each of seven rounds, so a shorter level would make the
    // rest of the test meaningless.
    ASSERT_EQ(l.messages.size(), 28u);
    tools::LevelReport r = tools::solve(l, 2);
    EXPECT_FALSE(r.withholdNothing.ending.win) << r.withholdNothing.ending.key;
    EXPECT_EQ(r.withholdEverything.ending.key, "GOHugoLeft");
    EXPECT_TRUE(r.winnableWithMedalFilters);
    EXPECT_FALSE(r.smallestWins.empty());
    // Each of the 28 messages is shown or withheld, which makes 2^28 = 268435456 paths. The sum
    // only comes out if a path that ends early is counted once for each choice still open after
    // it.
    EXPECT_EQ(total(r.allPaths), uint64_t{1} << 28);
    EXPECT_GT(r.allPaths["GOProChicken"], 0u);
    // Feasible paths withhold only what the palette can catch, so they are a subset of all paths.
    EXPECT_LE(r.feasiblePaths["GOProChicken"], r.allPaths["GOProChicken"]);
}

TEST_P(LevelSolver, NeitherOneFilterNorTwoBroadOnesWinOnlyTheLevelsBiasesDo) {
    tools::Level l = level(GetParam());
    tools::LevelReport r = tools::solve(l, 2);
    // An assertion, because front() below needs an element.
    ASSERT_FALSE(r.smallestWins.empty()) << "some pair of filters must win";
    // solve stops at the first size that wins, so the sets here share one size and the first one
    // tells it.
    EXPECT_EQ(r.smallestWins.front().size(), 2u) << "one filter wins: " << r.smallestWins.front().front();
    std::string broad;
    for (const auto& pair : r.pairsWithoutMedalNode) broad += " " + pair[0] + "+" + pair[1];
    EXPECT_TRUE(r.pairsWithoutMedalNode.empty()) << "pairs without a medal node win:" << broad;
    EXPECT_TRUE(r.winnableWithMedalFilters);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelSolver, ::testing::Values(1, 2, 3, 4, 5));

TEST(LevelSolverRules, EveryLevelIsHarderThanTheOneBefore) {
    // Stands in as the count before level 1, which therefore only has to lose on some path.
    const double allPaths = static_cast<double>(uint64_t{1} << tools::kPassingMessages);
    double previous = allPaths;
    for (int number = 1; number <= 5; ++number) {
        const double wins = static_cast<double>(tools::countPaths(level(number), kEveryMessage)["GOProChicken"]);
        EXPECT_LT(wins, previous) << "level " << number << " is not harder than level " << number - 1;
        if (number == 1) {
            // 3% of 268435456 paths is about 8.05 million winning ones.
            EXPECT_GE(wins / allPaths, 0.03) << "level 1 must stay forgiving";
        }
        if (number == 5) {
            // 1% is about 2.68 million winning paths.
            EXPECT_LT(wins / allPaths, 0.01) << "level 5 must be demanding";
        }
        previous = wins;
    }
}

TEST(LevelSolverRules, FilterSetsAgreeWithPlayingEachSetThrough) {
    // The set search settles most pairs by inclusion; every verdict must match a search of its own.
    tools::Level l = level(2);
    // The sets list their tags in palette order, as the pairs built below with a < b do, so the
    // two compare equal without sorting.
    auto winning = tools::winningFilterSets(l, 2);
    std::set<std::vector<std::string>> found(winning.begin(), winning.end());
    for (size_t a = 0; a < l.paletteTags.size(); ++a) {
        for (size_t b = a + 1; b < l.paletteTags.size(); ++b) {
            tools::MessageMask caughtA = tools::caughtBy(l, {l.paletteTags[a]});
            tools::MessageMask caughtB = tools::caughtBy(l, {l.paletteTags[b]});
            // The set search leaves out tags that catch nothing. Without this skip, such a tag
            // beside a partner that wins alone would look like a disagreement.
            if (!caughtA || !caughtB) continue;
            std::vector<std::string> pair{l.paletteTags[a], l.paletteTags[b]};
            EXPECT_EQ(found.count(pair) == 1, tools::canWin(l, caughtA | caughtB)) << pair[0] << " + " << pair[1];
        }
    }
    // Agreement alone would also hold if both sides found no win at all.
    EXPECT_FALSE(found.empty());
}

TEST(LevelSolverRules, FirstLevelNeedsItsBiasesAndPathsAgreeWithPlay) {
    tools::Level l = level(1);
    tools::LevelReport r = tools::solve(l, 2);
    EXPECT_FALSE(r.winnableWithoutBiasTags) << "the fear posts slip past every other filter";
    // Counting and playing agree: withholding nothing is one path of the ending it reaches.
    auto counts = tools::countPaths(l, 0);
    // With nothing choosable there is a single path, 2^0, so a single ending.
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts.begin()->first, r.withholdNothing.ending.key);
    EXPECT_EQ(counts.begin()->second, 1u);
}
