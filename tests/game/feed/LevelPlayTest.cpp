// Levels played through the round and the state update from their first round to their end, and
// checked against the level solver, which plays the same levels by the same rules without the
// round machinery: the two must never disagree.
#include "game/filters/FilterRules.hpp"
#include "levelsolver/LevelSolver.hpp"
#include "support/LevelFakes.hpp"
#include "support/MedalFilters.hpp"

#include <gtest/gtest.h>

using namespace game;

namespace {

struct LevelPlay : test::LevelRig {
    int number;
    tools::Level solver;

    explicit LevelPlay(int level)
        : number(level), solver(tools::loadLevel(test::englishTable(), level, controller.levelMessageIds(level))) {}

    // The level's medal filters, built from its palette's nodes as the coding screen saves them.
    std::vector<std::shared_ptr<filterData>> medalFilters() const {
        return test::medalFilters(test::englishTable(), number, solver);
    }
    // Starts the level with these filters switched on and loads round after round until it ends,
    // the player first withholding every caught message.
    void playToTheEnd(const std::vector<std::shared_ptr<filterData>>& filters = {}) {
        startLevel(number);
        for (const auto& filter : filters) addFilter(filter);
        for (int load = 0; load < 8 && !controller.gameOverSwipeBlock; ++load) {
            withholdEverythingCaught();
            rounds.OnLoadButton();
            ASSERT_TRUE(runUntilRoundEnds());
        }
        run(1); // the game-over dialog opens half a second after the sequence starts
    }
    std::string lastDialog() const {
        std::string dialog;
        for (const auto& call : level.calls) {
            if (call.rfind("gameOver ", 0) == 0) dialog = call.substr(9);
        }
        return dialog;
    }
    // What the player withheld, in the solver's terms.
    tools::MessageMask withheldMask() const {
        tools::MessageMask mask = 0;
        const auto& messages = controller.messages;
        for (size_t p = 1; p < messages.size() && p <= tools::kPassingMessages; ++p) {
            if (messages[p]->hidden) mask |= tools::MessageMask{1} << (p - 1);
        }
        return mask;
    }
    // The rounds' outcome against the solver's for the same withheld messages.
    void expectTheSolversOutcome() const {
        tools::Outcome solved = tools::play(solver, withheldMask());
        EXPECT_EQ(lastDialog(), (solved.ending.win ? "win " : "fail ") + solved.ending.key) << "level " << number;
        EXPECT_EQ(controller.gameOverWin, solved.ending.win) << "level " << number;
        EXPECT_EQ(controller.levelDay, solved.day) << "level " << number;
    }
};

class LevelPlayAgrees : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(LevelPlayAgrees, WithTheSolverWithAndWithoutTheMedalFilters) {
    {
        LevelPlay play(GetParam());
        play.playToTheEnd();
        ASSERT_TRUE(play.controller.gameOverSwipeBlock);
        EXPECT_EQ(play.withheldMask(), 0u);
        play.expectTheSolversOutcome();
    }
    LevelPlay play(GetParam());
    play.playToTheEnd(play.medalFilters());
    ASSERT_TRUE(play.controller.gameOverSwipeBlock);
    tools::MessageMask caught = 0;
    for (const auto& row : play.solver.medalRows) caught |= tools::caughtBy(play.solver, row);
    EXPECT_EQ(play.withheldMask() & ~caught, 0u) << "only caught messages can be withheld";
    play.expectTheSolversOutcome();
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelPlayAgrees, ::testing::Values(1, 2, 3, 4, 5));

TEST(LevelOnePlay, WithNoFilterHugoIsLost) {
    LevelPlay play(1);
    play.playToTheEnd();
    TitleController& c = play.controller;
    EXPECT_FALSE(c.gameOverWin);

    // Hugo's week: every day of it, every post seen.
    ASSERT_EQ(c.hugosWeek.days.size(), static_cast<size_t>(c.levelDay));
    for (const WeekDay& day : c.hugosWeek.days) {
        EXPECT_EQ(day.withheld, 0);
        EXPECT_EQ(day.seen, day.day == 1 ? 0 : 4);
    }
    EXPECT_EQ(c.hugosWeek.days.back().score, c.score);
    EXPECT_FALSE(c.hugosWeek.mostHurtful(3).empty());
}

TEST(LevelOnePlay, WithholdingWhatTheTwoMedalFiltersCatchWinsTheBestEnding) {
    LevelPlay play(1);
    ASSERT_EQ(play.solver.medalRows.size(), 2u);
    play.playToTheEnd(play.medalFilters());

    TitleController& c = play.controller;
    EXPECT_EQ(c.levelDay, kLevelDays);
    EXPECT_TRUE(c.gameOverWin);
    EXPECT_EQ(play.lastDialog(), "win GOProChicken");
    tools::MessageMask caught = 0;
    for (const auto& row : play.solver.medalRows) caught |= tools::caughtBy(play.solver, row);
    EXPECT_EQ(play.withheldMask(), caught) << "every caught message passed the line withheld";

    int withheld = 0;
    for (const WeekDay& day : c.hugosWeek.days) withheld += day.withheld;
    EXPECT_EQ(withheld, std::popcount(caught));
    EXPECT_TRUE(play.level.called("laptop -1 903")) << "Hugo blogs about his kindness";
}
