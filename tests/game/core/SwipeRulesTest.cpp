/*
 * Runs DecideSwipe over hand-made situations and checks the outcome, the direction, the log line
 * and the tutorial pointer flag it returns. Two tables of cases go through expectCase, which
 * begins from a fresh situation in the room, lets the case change it, and compares the end of the
 * log line with the reason expected. The first table gives the blocking rules one by one, the
 * second shows what gets through and which rule wins when two apply. The last two tests build
 * their situations themselves, to go through tutorial steps in both directions and to follow the
 * pointer flag as blocks pile up.
 */
#include "game/core/SwipeRules.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using game::DecideSwipe;
using game::GameScreen;
using game::SwipeSituation;
using Outcome = game::SwipeDecision::Outcome;

// Both have y = 0, so the rule against vertical swipes can never be what stops them.
constexpr engine::Vec2 kLeft{-600, 0}, kRight{600, 0};

// One row of a table: how the situation differs from an idle room, the swipe, and what must come
// out of it.
struct Case {
    const char* name;
    // Runs after the room has been made the active screen, so a case about another screen sets
    // `active` itself.
    std::function<void(SwipeSituation&)> set;
    engine::Vec2 delta;
    Outcome outcome;
    // The log line's end.
    const char* reason;
};

void expectCase(const Case& k) {
    SwipeSituation s;
    s.active = GameScreen::Room;
    k.set(s);
    auto d = DecideSwipe(s, k.delta);
    EXPECT_EQ(d.outcome, k.outcome) << k.name;
    // Checked for blocked swipes as well as carried ones. The comparison is strict, so a delta
    // with x = 0 has to come back as not left.
    EXPECT_EQ(d.swipeLeft, k.delta.x < 0) << k.name;
    const std::string line = d.log;
    const std::string end = k.reason;
    // Without this stop a log line shorter than the reason would wrap the unsigned subtraction
    // below and make substr throw. The assertion leaves only this function, so the caller's loop
    // still goes on to the next case.
    ASSERT_GE(line.size(), end.size()) << k.name;
    EXPECT_EQ(line.substr(line.size() - end.size()), end) << k.name << ": " << line;
}

TEST(SwipeRulesTest, EachRuleBlocksWithItsOwnReason) {
    // The vertical case lies just past the diagonal: 101 down against 100 across is blocked, while
    // the equal 300 and 300 of the next test is carried.
    const Case cases[] = {
        {"vertical", [](SwipeSituation&) {}, {100, -101}, Outcome::Blocked, " = VERTICAL SWIPE = NO SCREEN SWAP!"},
        {"room click", [](SwipeSituation& s) { s.roomClickInProgress = true; }, kLeft, Outcome::Blocked,
         " = CHICKEN ROOM SCREEN'S CLICK ALREADY ACTIVE = NO SCREEN SWAP!"},
        {"room zoomed or pinched", [](SwipeSituation& s) { s.roomZoomed = true; }, kRight, Outcome::Blocked,
         " = ROOM ZOOM ACTIVE = NO SCREEN SWAP!"},
        {"game over", [](SwipeSituation& s) { s.gameOverSwipeBlock = true; }, kRight, Outcome::Blocked,
         " = GAME OVER SWIPE BLOCK ACTIVE = NO SCREEN SWAP!"},
        {"node drag", [](SwipeSituation& s) { s.nodeDragged = true; }, kLeft, Outcome::Blocked,
         " = NODE DRAG IN CODING SCREEN ACTIVE = NO SCREEN SWAP!"},
        {"modal", [](SwipeSituation& s) { s.blockingModalOpen = true; }, kLeft, Outcome::Blocked,
         " = TUTORIAL ACTIVE = NO SCREEN SWAP!"},
        {"coding tutorial",
         [](SwipeSituation& s) {
             s.active = GameScreen::Coding;
             s.codingTutorialRuns = true;
             // The step is set because the expected log line ends with it.
             s.tutorialStep = 4;
         },
         kLeft, Outcome::Blocked, " = TUTORIAL IN CODING SCREEN ACTIVE = NO SCREEN SWAP! | TUTORIAL STEP 4"},
        {"feed tutorial after step 13",
         [](SwipeSituation& s) {
             s.active = GameScreen::Feed;
             s.feedTutorialRuns = true;
             // The first step past 13. The same situation at step 13 is carried in the next test,
             // and the two cases together fix the limit.
             s.tutorialStep = 14;
         },
         kLeft, Outcome::Blocked,
         " = TUTORIAL IN MESSAGE FILTERING SCREEN ACTIVE = NO SCREEN SWAP! | TUTORIAL STEP 14"},
        {"round loading",
         [](SwipeSituation& s) {
             s.active = GameScreen::Feed;
             s.roundLoading = true;
         },
         kRight, Outcome::Blocked, " = MESSAGES LOADING ACTIVE = NO SCREEN SWAP!"},
        {"feed full text",
         [](SwipeSituation& s) {
             s.active = GameScreen::Feed;
             // The feed and the laptop have a flag each for an open full text, though both give
             // the same reason in the log.
             s.feedFullTextOpen = true;
         },
         kLeft, Outcome::Blocked, " = FULL TEXT POPUP ACTIVE = NO SCREEN SWAP!"},
        {"laptop full text",
         [](SwipeSituation& s) {
             s.active = GameScreen::Laptop;
             s.laptopFullTextOpen = true;
         },
         kRight, Outcome::Blocked, " = FULL TEXT POPUP ACTIVE = NO SCREEN SWAP!"},
        {"confirm on the laptop",
         [](SwipeSituation& s) {
             s.active = GameScreen::Laptop;
             s.confirmOpen = true;
         },
         kRight, Outcome::Blocked, " = WARNING/TUTORIAL MODAL ACTIVE = NO SCREEN SWAP!"},
        {"confirm on the feed",
         [](SwipeSituation& s) {
             s.active = GameScreen::Feed;
             s.confirmOpen = true;
         },
         kRight, Outcome::Blocked, " = WARNING/TUTORIAL MODAL ACTIVE = NO SCREEN SWAP!"},
        {"confirm on the coding screen before unsaved changes",
         [](SwipeSituation& s) {
             s.active = GameScreen::Coding;
             s.confirmOpen = true;
             // Both rules apply here. The expected outcome is Blocked and not AskUnsaved, so the
             // open confirmation has to be looked at before the unsaved changes.
             s.unsavedChanges = true;
         },
         kLeft, Outcome::Blocked, " = WARNING/TUTORIAL MODAL ACTIVE = NO SCREEN SWAP!"},
        {"unsaved changes ask",
         [](SwipeSituation& s) {
             s.active = GameScreen::Coding;
             // The one case that expects AskUnsaved: the swipe is not carried, but the caller can
             // tell it from a plain block by the outcome.
             s.unsavedChanges = true;
         },
         kLeft, Outcome::AskUnsaved, " = UNSAVED CHANGES IN CODING SCREEN = NO SCREEN SWAP!"},
    };
    for (const Case& k : cases) expectCase(k);
}

// Flags that belong to one screen are set here while another is active, and must then have no
// effect. Cases that leave `active` alone stay in the room.
TEST(SwipeRulesTest, WhatPassesAndTheOrderOfTheRules) {
    const Case cases[] = {
        {"diagonal counts as horizontal", [](SwipeSituation&) {}, {-300, 300}, Outcome::Carried, " = SWIPE LEFT"},
        {"x = 0 is a right swipe", [](SwipeSituation&) {}, {0, 0}, Outcome::Carried, " = SWIPE RIGHT"},
        {"the room's click over the game-over block",
         [](SwipeSituation& s) {
             s.roomClickInProgress = true;
             // With both flags set the reason in the log shows which rule came first: the room's
             // click.
             s.gameOverSwipeBlock = true;
         },
         kLeft, Outcome::Blocked, " = CHICKEN ROOM SCREEN'S CLICK ALREADY ACTIVE = NO SCREEN SWAP!"},
        {"the confirmation means nothing on the room",
         [](SwipeSituation& s) { s.confirmOpen = true; }, kLeft, Outcome::Carried, " = SWIPE LEFT"},
        {"loading means nothing off the feed",
         [](SwipeSituation& s) { s.roundLoading = true; }, kLeft, Outcome::Carried, " = SWIPE LEFT"},
        {"the coding tutorial holds only the coding screen",
         [](SwipeSituation& s) { s.codingTutorialRuns = true; }, kRight, Outcome::Carried, " = SWIPE RIGHT"},
        {"the feed tutorial up to step 13 lets go",
         [](SwipeSituation& s) {
             s.active = GameScreen::Feed;
             s.feedTutorialRuns = true;
             s.tutorialStep = 13;
         },
         kRight, Outcome::Carried, " = SWIPE RIGHT"},
        {"unsaved changes matter only on the coding screen",
         [](SwipeSituation& s) { s.unsavedChanges = true; }, kRight, Outcome::Carried, " = SWIPE RIGHT"},
    };
    for (const Case& k : cases) expectCase(k);
}

// Some tutorial steps lock the room in both directions, some in one. Both directions are tried at
// each step, so a lock that reaches too far fails as surely as one that is missing.
TEST(SwipeRulesTest, TutorialStepLocksByDirection) {
    struct Step {
        int step;
        bool leftPasses, rightPasses;
    };
    // Steps 8, 10, 30 and 32 let nothing through, 11 and 13 let only a right swipe through, and 31
    // only a left one. Steps 9 and 12 lie between locked steps and are free, so the locks cannot
    // be a plain range.
    const Step steps[] = {{8, false, false},  {10, false, false}, {30, false, false}, {32, false, false},
                          {11, false, true},  {13, false, true},  {31, true, false},  {9, true, true},
                          {12, true, true},   {1, true, true}};
    for (const Step& k : steps) {
        SwipeSituation s;
        s.active = GameScreen::Room;
        s.tutorialStep = k.step;
        for (bool left : {true, false}) {
            auto d = DecideSwipe(s, left ? kLeft : kRight);
            bool passes = left ? k.leftPasses : k.rightPasses;
            EXPECT_EQ(d.outcome, passes ? Outcome::Carried : Outcome::Blocked) << "step " << k.step << (left ? " left" : " right");
            if (!passes) {
                EXPECT_NE(d.log.find(" = TUTORIAL STEP " + std::to_string(k.step) + " BLOCK = NO SCREEN SWAP!"), std::string::npos);
            }
        }
    }
}

TEST(SwipeRulesTest, TheTutorialPointerClosesOnAClickInTheRoomAndOnEveryCarriedSwipe) {
    // One situation is used throughout and its flags add up, so the order of the lines below
    // matters.
    SwipeSituation s;
    s.active = GameScreen::Laptop;
    EXPECT_TRUE(DecideSwipe(s, kLeft).closesTutorialPointer) << "carried, even where nothing moves";
    s.gameOverSwipeBlock = true;
    EXPECT_FALSE(DecideSwipe(s, kLeft).closesTutorialPointer);
    // The game-over block is still set and `active` is still the laptop. The click's rule comes
    // before the block, so the swipe stays blocked but now closes the pointer.
    s.roomClickInProgress = true;
    EXPECT_TRUE(DecideSwipe(s, kLeft).closesTutorialPointer);
    // The only check of a whole log line, the others compare its end. It fixes the opening words
    // and that whole numbers are written without decimals.
    EXPECT_EQ(DecideSwipe(s, {-600, 20}).log,
              "SWIPE DETECTED! | swipe start -> end DELTA: x = -600 | y = 20 = CHICKEN ROOM SCREEN'S CLICK ALREADY ACTIVE = NO SCREEN SWAP!");
}

} // namespace
