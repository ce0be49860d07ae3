#pragma once
// A level as a player plays it in the harness: swipes from the room to the feed, the filters
// switched on by their switches, the rows' check boxes unticked, the load button and the warnings
// closed as they come.
#include "game/core/LevelRules.hpp"
#include "game/dialogs/WarningModal.hpp"
#include "game/feed/MessageRounds.hpp"
#include "game/feed/MessagesFilteringScreen.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "levelsolver/LevelSolver.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace test {

struct LevelPlay {
    GameHarness& game;
    game::TitleController& c = game.controller();
    tools::Level solver;

    LevelPlay(GameHarness& harness, int level)
        : game(harness), solver(tools::loadLevel(c.i18n(), level, c.levelMessageIds(level))) {}

    game::MessagesFilteringScreen& feed() const { return *c.messagesFilteringScreen; }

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
    void switchOn(const std::vector<std::shared_ptr<game::filterData>>& filters) {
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
    // Rounds until the week ends (at most its days), unticking what the filters catch when asked.
    void playToTheEnd(bool untick) {
        for (int day = 0; day < game::kLevelDays && !c.gameOverSwipeBlock && !::testing::Test::HasFatalFailure(); ++day) {
            goToTheFeed();
            if (untick) untickEverythingCaught();
            loadRound();
        }
        ASSERT_TRUE(c.gameOverSwipeBlock) << "the level ends within its week";
        game.run(1.5f);
    }
};

} // namespace test
