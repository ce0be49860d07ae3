// Level 1 as a player plays it, in the game as the binary builds it: swipes between the screens,
// the load button, the filter switches and the rows' check boxes by pointer, the warnings closed
// as they come; each ending checked against the level solver.
#include "game/laptop/LaptopScreen.hpp"
#include "support/LevelPlay.hpp"
#include "support/LogCapture.hpp"
#include "support/MedalFilters.hpp"

#include <gtest/gtest.h>

namespace {

using namespace game;
using test::GameHarness;

struct LevelOne {
    GameHarness game;
    test::LevelPlay level{game, 1};
    TitleController& c = game.controller();
    tools::Level& solver = level.solver;

    void goToTheFeed() { level.goToTheFeed(); }
    void switchOn(const std::vector<std::shared_ptr<filterData>>& filters) { level.switchOn(filters); }
    void playToTheEnd(bool untick) { level.playToTheEnd(untick); }
    tools::MessageMask withheld() const {
        tools::MessageMask mask = 0;
        for (size_t p = 1; p < c.messages.size() && p <= tools::kPassingMessages; ++p) {
            if (c.messages[p]->hidden) mask |= tools::MessageMask{1} << (p - 1);
        }
        return mask;
    }
    void expectTheSolversEnding() const {
        tools::Outcome solved = tools::play(solver, withheld());
        EXPECT_EQ(c.gameOverWin, solved.ending.win);
        EXPECT_EQ(c.levelDay, solved.day);
    }
};

TEST(LevelOneTest, NeglectedByAPlayerWhoOnlyLoadsHugoIsLost) {
    LevelOne play;
    ASSERT_TRUE(play.c.littleHumanScreen->activatedInspectorInfo) << "the level opens in the room";
    ASSERT_NO_FATAL_FAILURE(play.playToTheEnd(false));
    EXPECT_FALSE(play.c.gameOverWin);
    EXPECT_EQ(play.withheld(), 0u);
    play.expectTheSolversEnding();
    EXPECT_TRUE(play.c.littleHumanScreen->activatedInspectorInfo) << "the ending is shown in the room";

    // After the ending no swipe leaves the room.
    test::LogCapture log;
    ASSERT_TRUE(play.game.swipe("left"));
    EXPECT_TRUE(log.has(" = GAME OVER SWIPE BLOCK ACTIVE = NO SCREEN SWAP!"));
    EXPECT_TRUE(play.c.littleHumanScreen->activatedInspectorInfo);
    play.game.screenshot("level1-lost-1920x1080-en");
}

TEST(LevelOneTest, WithholdingWhatTheTwoMedalFiltersCatchWinsTheBestEnding) {
    LevelOne play;
    ASSERT_EQ(play.solver.medalRows.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(play.goToTheFeed());
    ASSERT_NO_FATAL_FAILURE(play.switchOn(test::medalFilters(play.c.i18n(), 1, play.solver)));
    ASSERT_NO_FATAL_FAILURE(play.playToTheEnd(true));

    EXPECT_TRUE(play.c.gameOverWin);
    EXPECT_EQ(play.c.levelDay, kLevelDays);
    tools::MessageMask caught = 0;
    for (const auto& row : play.solver.medalRows) caught |= tools::caughtBy(play.solver, row);
    EXPECT_EQ(play.withheld(), caught) << "every caught post passed the line withheld, and nothing else";
    play.expectTheSolversEnding();
    EXPECT_EQ(tools::play(play.solver, caught).ending.key, "GOProChicken");
    play.game.screenshot("level1-won-1920x1080-en");
}

} // namespace
