// The level flow's rules: which levels the settings open, the one step a win unlocks, and where
// each answer of the leave and what-next questions leads.
#include "game/levels/LevelFlow.hpp"
#include "game/levels/LevelSelectionModal.hpp"
#include "game/levels/LevelUnlock.hpp"

#include <gtest/gtest.h>

namespace {

using namespace game;

// Reads the locks from a settings map, then applies the unlock to a copy and compares the whole
// map, so a key changed by mistake shows up as well.
TEST(LevelFlowTest, TheSettingsOpenLevelsAndAWinOfTheNextLevelUnlocksOneMore) {
    struct Case {
        const char* name;
        SettingsMap settings;
        // Indexed by level number. Entry 0 stands for no level and is false throughout, as is
        // level 1, which has no lock key here.
        std::array<bool, 6> locked;
        int next;
        // What the unlock changes: the settings after it.
        SettingsMap unlocked;
    };
    // "tutorials" has nothing to do with levels; it is there to show that the unlock leaves other
    // settings alone.
    const SettingsMap open3{{"lvl2_locked", "false"}, {"lvl3_locked", "false"}, {"lvl4_locked", "true"},
                            {"lvl5_locked", "true"}, {"next_lvl", "3"}, {"tutorials", "true"}};
    SettingsMap open4 = open3;
    open4["lvl4_locked"] = "false";
    open4["next_lvl"] = "4";
    const SettingsMap allOpen{{"lvl2_locked", "false"}, {"lvl3_locked", "false"}, {"lvl4_locked", "false"},
                              {"lvl5_locked", "false"}, {"next_lvl", "5"}};
    // A missing lock key means locked from level 2 on. A next level of 7 is out of range and read
    // as 1, so the unlock writes 2. At 5, the last level, nothing changes. In the last case the
    // unlock opens level 3 but does not repair the lock on level 2.
    const Case cases[] = {
        {"a first start", {}, {false, false, true, true, true, true}, 1, {{"lvl2_locked", "false"}, {"next_lvl", "2"}}},
        {"level 3 next", open3, {false, false, false, false, true, true}, 3, open4},
        {"level 5 won again", allOpen, {false, false, false, false, false, false}, 5, allOpen},
        {"a next level that is no level", {{"next_lvl", "7"}, {"lvl2_locked", "false"}}, {false, false, false, true, true, true}, 1,
         {{"next_lvl", "2"}, {"lvl2_locked", "false"}}},
        // The keys alone decide what is open, even against "next_lvl".
        {"a lock against the next level", {{"next_lvl", "2"}, {"lvl2_locked", "true"}}, {false, false, true, true, true, true}, 2,
         {{"next_lvl", "3"}, {"lvl2_locked", "true"}, {"lvl3_locked", "false"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelLocks locks = LevelLocks::Read(c.settings);
        EXPECT_EQ(locks.locked, c.locked);
        EXPECT_EQ(locks.next, c.next);
        SettingsMap settings = c.settings;
        UnlockNextLevel(settings);
        EXPECT_EQ(settings, c.unlocked);
    }
}

TEST(LevelFlowTest, EachAnswerOfTheLeaveAndWhatNextQuestionsHasOneStep) {
    using Step = LevelFlow::Step;
    struct Case {
        const char* key;
        const char* answer;
        Step step;
    };
    // An answer has a meaning only together with its question: "ok" leads to the level selection
    // after a win but to a replay after a loss. "mid" replays after a win and does nothing after a
    // loss.
    const Case cases[] = {
        {"exitGame", "ok", Step::LeaveLevel},
        {"exitGame", "cancel", Step::Nothing},
        {"exitIntroTutorial", "ok", Step::LeaveTutorial},
        {"exitIntroTutorial", "cancel", Step::Nothing},
        {"GONextWin", "ok", Step::LevelSelection},
        {"GONextWin", "mid", Step::Replay},
        {"GONextWin", "cancel", Step::Title},
        {"GONextLoss", "ok", Step::Replay},
        {"GONextLoss", "mid", Step::Nothing},
        {"GONextLoss", "cancel", Step::Title},
        // Questions of other screens are theirs.
        {"deleteFilter", "ok", Step::Nothing},
        {"unsavedChangesSwipe", "cancel", Step::Nothing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelFlow::WhatNext(c.key, c.answer), c.step) << c.key << " " << c.answer;
    }
}

} // namespace
