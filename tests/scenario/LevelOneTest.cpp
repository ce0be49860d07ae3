// Level 1 as a player plays it, in the game as the binary builds it: swipes between the screens,
// the load button, the filter switches and the rows' check boxes by pointer, the warnings closed
// as they come; each ending checked against the level solver.
#include "game/dialogs/WarningModal.hpp"
#include "game/feed/MessageRounds.hpp"
#include "game/feed/MessagesFilteringScreen.hpp"
#include "game/laptop/LaptopScreen.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "levelsolver/LevelSolver.hpp"
#include "support/GameHarness.hpp"
#include "support/LogCapture.hpp"
#include "support/MedalFilters.hpp"

#include <gtest/gtest.h>

namespace {

using namespace game;
using test::GameHarness;

struct LevelOne {
    GameHarness game;
    TitleController& c = game.controller();
    tools::Level solver = tools::loadLevel(c.i18n(), 1, c.levelMessageIds(1));

    MessagesFilteringScreen& feed() const { return *c.messagesFilteringScreen; }

    // From Hugo's room, where the level opens and each day's news shows, the feed is one swipe
    // to the right.
    void goToTheFeed() {
        if (feed().activatedInspectorInfo) return;
        ASSERT_TRUE(c.littleHumanScreen->activatedInspectorInfo) << "the feed is reached from the room";
        ASSERT_TRUE(game.swipe("right"));
        game.run(0.7f);
        ASSERT_TRUE(feed().activatedInspectorInfo);
    }
    // The warnings a round brings are read and closed with their button.
    void closeWarnings() {
        for (int i = 0; i < 3 && c.warningModal->Activated.value_or(false); ++i) {
            ASSERT_TRUE(game.click("game/screens/warningModal/window/okButton"));
            game.run(0.6f);
        }
    }
    // The filters saved and switched on by their switches in the feed.
    void switchOn(const std::vector<std::shared_ptr<filterData>>& filters) {
        for (const auto& filter : filters) c.filters.push_back(filter);
        feed().RefreshFilterList();
        game.frame();
        for (const auto& entry : feed().filterObjectsListMsgScreen) game.tap(*entry->find("switch"));
        for (const auto& filter : filters) ASSERT_TRUE(filter->onOffInScreen);
    }
    // Every offered box above the line unticked: Hugo is spared all the filters catch.
    void untickEverythingCaught() {
        const auto& rows = feed().rounds->rows;
        for (size_t k = 0; k < rows.size(); ++k) {
            if (rows[k].tagged && rows[k].seen && !rows[k].isOldMessage) {
                game.tap(feed().rowParts()[k].checkBox->button->node());
                EXPECT_FALSE(rows[k].seen) << "row " << k;
            }
        }
    }
    // The load button, then the round to its end, the warnings closed.
    void loadRound() {
        ASSERT_TRUE(game.click("loadButton"));
        for (int i = 0; i < 120 * 30 && feed().roundLoading(); ++i) game.frame();
        ASSERT_FALSE(feed().roundLoading());
        game.run(0.6f);
        closeWarnings();
    }
    void playToTheEnd(bool untick) {
        for (int day = 0; day < kLevelDays && !c.gameOverSwipeBlock && !::testing::Test::HasFatalFailure(); ++day) {
            goToTheFeed();
            if (untick) untickEverythingCaught();
            loadRound();
        }
        ASSERT_TRUE(c.gameOverSwipeBlock) << "the level ends within its week";
        game.run(1.5f);
    }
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
