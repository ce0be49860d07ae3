// Level 1 played through the rules from its first round to its end, and checked against the level
// solver, which plays the same level by the same rules without the round machinery.
#include "game/filters/FilterRules.hpp"
#include "levelsolver/LevelSolver.hpp"
#include "support/LevelFakes.hpp"

#include <gtest/gtest.h>

using namespace game;

namespace {

// The sandbox that yields `tag` from a node of the level's palette, found in the table as the
// coding screen would offer it.
std::optional<SandboxNode> nodeFor(const I18n& table, int level, const std::string& tag) {
    const auto& hidden = levelEditorLayout(level).paletteGroupsHidden;
    for (int group = 0; group < 7; ++group) {
        if (std::find(hidden.begin(), hidden.end(), group) != hidden.end()) continue;
        std::string type = valueNumber(group);
        for (int value = 0; value < 12; ++value) {
            if (table.Get("nodes.temp." + type + ".tags." + valueNumber(value)) == tag) return SandboxNode{type, value};
        }
    }
    return std::nullopt;
}

struct LevelOne : test::LevelRig {
    // Starts level 1 with these filters switched on and loads round after round until the level
    // ends, the player first withholding every caught message.
    void playToTheEnd(const std::vector<std::shared_ptr<filterData>>& filters = {}) {
        startLevel(1);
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
            if (call.rfind("gameOver ", 0) == 0) dialog = call;
        }
        return dialog;
    }
    // What the round's model decided, in the solver's terms.
    tools::MessageMask withheldMask() const {
        tools::MessageMask mask = 0;
        const auto& messages = controller.messages;
        for (size_t p = 1; p < messages.size() && p <= tools::kPassingMessages; ++p) {
            if (messages[p]->hidden) mask |= tools::MessageMask{1} << (p - 1);
        }
        return mask;
    }
};

tools::Level solverLevel(const TitleController& controller) {
    return tools::loadLevel(test::englishTable(), 1, controller.levelMessageIds(1));
}

} // namespace

TEST(LevelOnePlay, WithNoFilterHugoIsLostAsTheSolverSays) {
    LevelOne play;
    play.playToTheEnd();
    TitleController& c = play.controller;
    ASSERT_TRUE(c.gameOverSwipeBlock);
    EXPECT_FALSE(c.gameOverWin);

    tools::Outcome solved = tools::play(solverLevel(c), 0);
    EXPECT_FALSE(solved.ending.win);
    EXPECT_EQ(play.lastDialog(), "gameOver fail " + solved.ending.key);
    EXPECT_EQ(c.levelDay, solved.day);
    EXPECT_EQ(play.withheldMask(), 0u);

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
    LevelOne play;
    const I18n& table = test::englishTable();
    tools::Level solver = solverLevel(play.controller);
    ASSERT_EQ(solver.medalRows.size(), 2u);

    // The level's two medal filters, built from the palette's nodes as the coding screen saves them.
    std::vector<std::shared_ptr<filterData>> medalFilters;
    for (const auto& row : solver.medalRows) {
        Sandbox sandbox{};
        for (size_t slot = 0; slot < row.size(); ++slot) {
            sandbox[slot] = nodeFor(table, 1, row[slot]);
            ASSERT_TRUE(sandbox[slot]) << row[slot] << " is not in level 1's palette";
        }
        auto filter = std::make_shared<filterData>();
        deriveSlotsAndTags(*filter, sandbox, table);
        ASSERT_EQ(filter->tags, row);
        medalFilters.push_back(filter);
    }
    play.playToTheEnd(medalFilters);

    TitleController& c = play.controller;
    EXPECT_EQ(c.levelDay, kLevelDays);
    EXPECT_TRUE(c.gameOverWin);
    EXPECT_EQ(play.lastDialog(), "gameOver win GOProChicken");

    // The solver agrees: the same withheld set is exactly what the medal filters catch, and wins.
    tools::MessageMask caught = 0;
    for (const auto& row : solver.medalRows) caught |= tools::caughtBy(solver, row);
    EXPECT_EQ(play.withheldMask(), caught);
    tools::Outcome solved = tools::play(solver, caught);
    EXPECT_EQ(solved.ending.key, "GOProChicken");
    EXPECT_EQ(solved.day, c.levelDay);

    int withheld = 0;
    for (const WeekDay& day : c.hugosWeek.days) withheld += day.withheld;
    EXPECT_EQ(withheld, std::popcount(caught));
    EXPECT_TRUE(play.level.called("laptop -1 903")) << "Hugo blogs about his kindness";
}
