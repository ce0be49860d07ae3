// The shipped levels, played through every choice path by the game's rules: each is lost by a
// player who filters nothing or withholds everything, and won by one who filters well.
#include "levelsolver/LevelSolver.hpp"

#include "engine/platform/Log.hpp"
#include "game/core/TitleController.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <numeric>

namespace {

game::I18n& english() {
    static game::I18n table(engine::Resources({HF_SOURCE_DIR "/assets"}));
    return table;
}

tools::Level level(int number) {
    test::TempFolder data;
    game::TitleController controller(engine::Storage(data.path()), english());
    return tools::loadLevel(english(), number, controller.levelMessageIds(number));
}

uint64_t total(const std::map<std::string, uint64_t>& counts) {
    return std::accumulate(counts.begin(), counts.end(), uint64_t{0}, [](uint64_t s, const auto& c) { return s + c.second; });
}

class LevelSolver : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        previous = engine::Log::setSink([](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) ADD_FAILURE() << line;
        });
    }
    void TearDown() override { engine::Log::setSink(previous); }
    engine::Log::Sink previous;
};

} // namespace

TEST_P(LevelSolver, LostByDoingNothingOrEverythingWonByTheMedalFilters) {
    tools::Level l = level(GetParam());
    ASSERT_EQ(l.messages.size(), 28u);
    tools::LevelReport r = tools::solve(l, 2);
    EXPECT_FALSE(r.withholdNothing.ending.win) << r.withholdNothing.ending.key;
    EXPECT_EQ(r.withholdEverything.ending.key, "GOHugoLeft");
    EXPECT_TRUE(r.winnableWithMedalFilters);
    ASSERT_TRUE(r.smallestWin);
    EXPECT_EQ(total(r.allPaths), uint64_t{1} << 28);
    EXPECT_GT(r.allPaths["GOProChicken"], 0u);
    EXPECT_LE(r.feasiblePaths["GOProChicken"], r.allPaths["GOProChicken"]);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelSolver, ::testing::Values(1, 2, 3, 4, 5));

TEST(LevelSolverRules, FirstLevelNeedsItsBiasesAndPathsAgreeWithPlay) {
    tools::Level l = level(1);
    tools::LevelReport r = tools::solve(l, 2);
    EXPECT_FALSE(r.winnableWithoutBiasTags) << "the fear posts slip past every other filter";
    // Counting and playing agree: withholding nothing is one path of the ending it reaches.
    auto counts = tools::countPaths(l, 0);
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts.begin()->first, r.withholdNothing.ending.key);
    EXPECT_EQ(counts.begin()->second, 1u);
}
