/*
 * Checks the state TitleController starts with, its fixed tables of message ids and achievements,
 * the lifetime of the static Instance, and what ResetLevelState clears and what it keeps. The
 * tests build a Controller of their own over temporary folders, so nothing saved by one can reach
 * another. Instance is static and outlives them, which is why one test makes sure that it is
 * cleared.
 */
#include "game/core/TitleController.hpp"
#include "game/i18n/I18n.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

using namespace game;

namespace {

// The order of the members matters: they are built from the top down, so the folders exist before
// their paths are used and i18n before the controller takes it. They are destroyed in reverse, so
// the folders go last.
struct Controller {
    test::TempFolder data;
    test::TempFolder assets;
    I18n i18n{engine::Resources({assets.path()})};
    TitleController controller{engine::Storage(data.path()), i18n};
};

} // namespace

TEST(TitleController, StateRightAfterConstruction) {
    Controller c;
    const auto& t = c.controller;
    EXPECT_EQ(t.level, 1);
    EXPECT_EQ(t.levelDay, 1);
    EXPECT_EQ(t.messageLoadingIndex, 1);
    EXPECT_EQ(t.messageRound, 1);
    EXPECT_EQ(t.messageRoundLimit, 7);
    EXPECT_EQ(t.messagesStart, 1);
    EXPECT_EQ(t.nextSlotNumber, 1);
    EXPECT_EQ(t.currentSlotIndex, 0);
    EXPECT_EQ(t.tutorialStep, 1);
    EXPECT_EQ(t.motherOfHensRoundsPerLevel, (MotherRounds{0, 0, 0, 0, 0}));
    EXPECT_EQ(t.creationInfo, "false false false false");
    EXPECT_EQ(t.score, scoreData{});
    EXPECT_EQ(t.NewSettings, SettingsFiles::DefaultSettings());
    EXPECT_EQ(t.Settings(), GameSettings{});
    EXPECT_EQ(t.persistentData, PersistentData{});
    EXPECT_TRUE(t.filters.empty());
    EXPECT_TRUE(t.codingScreen.weak().expired());
    // Building a controller does not register it; whoever owns it sets Instance, as a test below
    // does.
    EXPECT_EQ(TitleController::Instance, nullptr);
}

TEST(TitleController, LevelMessageListsShareFourIdsWithTheNextLevel) {
    Controller c;
    const auto& lists = c.controller.allLvlsMsgsIDlists;
    ASSERT_EQ(lists.size(), 5u);
    // The first ids lie 28 apart while a list holds 32, so the last four of a list open the next:
    // level 1 ends with 29 to 32, and level 2 starts at 29.
    const int firstIds[] = {1, 29, 57, 85, 113};
    for (size_t level = 0; level < 5; ++level) {
        ASSERT_EQ(lists[level].size(), 32u) << level;
        EXPECT_EQ(lists[level].front(), firstIds[level]) << level;
        // Levels count from 1 and the lists from 0. Addresses are compared, so the method has to
        // hand out the stored list itself and not a copy.
        EXPECT_EQ(&c.controller.levelMessageIds(static_cast<int>(level) + 1), &lists[level]);
        if (level < 4) {
            EXPECT_TRUE(std::equal(lists[level].end() - 4, lists[level].end(), lists[level + 1].begin())) << level;
        }
    }
    // Index 27 is the last id of level 5's own, 113 + 27 = 140. No level follows it, so its list
    // closes with ids 1 to 4 instead.
    EXPECT_EQ(c.controller.lvl5msgsIDlist[27], 140);
    EXPECT_EQ(std::vector<int>(lists[4].end() - 4, lists[4].end()), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(lists[0], c.controller.lvl1msgsIDlist);
}

TEST(TitleController, AchievementTableHasAPlaceholderAndTwelveRows) {
    Controller c;
    const auto& rows = c.controller.achievements;
    ASSERT_EQ(rows.size(), 13u);
    // The placeholder fills index 0, so the twelve real rows are reached by the numbers 1 to 12.
    EXPECT_EQ(rows[0], std::vector<std::string>{""});
    EXPECT_EQ(rows[4], (std::vector<std::string>{"source_my_town", "source_big_joe"}));
    EXPECT_EQ(rows[12], (std::vector<std::string>{"txt_sent_neutral", "text_pol_min", "sub_middle"}));
}

TEST(TitleController, InstanceIsClearedWhenTheControllerGoes) {
    {
        Controller c;
        // The address is that of a local object, and it would dangle after this block if the
        // controller did not clear it on destruction.
        TitleController::Instance = &c.controller;
    }
    EXPECT_EQ(TitleController::Instance, nullptr);
}

TEST(TitleController, ResetLevelStateStartsTheLevelAfresh) {
    // A level number restarts the game at that level, and -1 restarts the current one, which is
    // level 2 here.
    for (int newLevel : {3, -1}) {
        Controller c;
        auto& t = c.controller;
        t.level = 2;
        t.levelDay = 6;
        t.messagesLoadedCount = 12;
        t.messageRound = 4;
        t.messages = {std::make_shared<messageData>(), std::make_shared<messageData>()};
        t.messages[1]->id = 29;
        // A null entry is included, so the reset has to cope with a list that has a gap.
        t.filters = {std::make_shared<filterData>(), nullptr};
        t.score.food = 3;
        t.oldScore.veg = 2;
        t.scoreDelta.nut = 1;
        t.hugoMessagesSeenPerRound = {4, 3};
        t.hugoSub_ChicMessagesSeenPerRound = {1, 0};
        t.blogPosts = {{8, 900}};
        t.warning3plus = t.warningFoodDone = t.warning1stComment = true;
        t.warning1stBlog = t.warning1stBlogDone = true;
        t.gameOverSwipeBlock = t.gameOverWin = t.achievementsNewParticles = true;
        t.tutorialStep = 21;
        t.NewSettings["cs_tut_done"] = "true";
        t.NewSettings["gold02"] = "true";

        t.ResetLevelState(newLevel);

        int level = newLevel == -1 ? 2 : newLevel;
        EXPECT_EQ(t.level, level);
        EXPECT_EQ(t.levelDay, 1);
        EXPECT_EQ(t.messagesLoadedCount, 0);
        EXPECT_EQ(t.messageRound, 1);
        // The first id of the level's list: 57 for level 3, 29 for level 2.
        EXPECT_EQ(t.messageLoadingIndex, t.levelMessageIds(level).front());
        // The list is not left empty: one message with id 0 stays at index 0, so real messages are
        // counted from 1.
        ASSERT_EQ(t.messages.size(), 1u);
        EXPECT_EQ(t.messages[0]->id, 0);
        EXPECT_TRUE(t.filters.empty());
        EXPECT_EQ(t.score, scoreData{});
        EXPECT_EQ(t.oldScore, scoreData{});
        EXPECT_EQ(t.scoreDelta, scoreData{});
        EXPECT_TRUE(t.hugoMessagesSeenPerRound.empty());
        EXPECT_TRUE(t.hugoSub_ChicMessagesSeenPerRound.empty());
        EXPECT_TRUE(t.blogPosts.empty());
        EXPECT_FALSE(t.warning3plus || t.warningFoodDone || t.warning1stComment);
        // These two flags survive the reset, unlike the warnings checked just above.
        EXPECT_TRUE(t.warning1stBlog && t.warning1stBlogDone);
        EXPECT_FALSE(t.gameOverSwipeBlock || t.gameOverWin || t.achievementsNewParticles);
        EXPECT_EQ(t.tutorialStep, 1);
        EXPECT_EQ(t.NewSettings["cs_tut_done"], "false");
        // The reset puts back the coding tutorial's setting but leaves the medal's, so it must not
        // restore the settings wholesale.
        EXPECT_EQ(t.NewSettings["gold02"], "true");
    }
}
