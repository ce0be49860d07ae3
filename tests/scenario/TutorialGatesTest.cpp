// What the intro tutorial lets each screen do at its steps: the buttons that wait for their step,
// the actions that move the tutorial on, and the ones it refuses, played through real input.
#include "engine/ui/ScrollView.hpp"
#include "game/dialogs/WarningModal.hpp"
#include "game/feed/MessagesFilteringScreen.hpp"
#include "game/filters/CodexModal.hpp"
#include "game/filters/CodingScreen.hpp"
#include "game/laptop/LaptopScreen.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/room/ProfileScreenModal.hpp"
#include "game/tutorial/TutorialInstructionModal.hpp"
#include "game/tutorial/TutorialMessageModal.hpp"
#include "support/GameHarness.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

namespace {

using test::GameHarness;

bool isOpen(const game::Modal* modal) { return modal && modal->Activated.value_or(false); }

// Level 1 started as the title's tutorial button starts it, with the intro tutorial running.
struct IntroGame {
    GameHarness game{GameHarness::Options().level(0)};
    game::TitleController& c = game.controller();

    IntroGame() {
        c.NewSettings["tutorials"] = "true";
        c.NewSettings["intro_tut_done"] = "false";
        game.game().NewGameStart(1);
        game.run(0.6f);
    }
    game::LittleHumanScreen& room() { return *c.littleHumanScreen; }
    // The intro tutorial at `step` with nothing of it on screen.
    void at(int step) {
        c.tutorialStep = step;
        c.tutorialMessageModal->Deactivate(true);
        c.tutorialInstructionModal->Deactivate(true);
    }
};

TEST(TutorialGatesTest, TheRoomsButtonsWaitForTheirStep) {
    struct Case {
        const char* button;
        int step;
        bool leaves; // the room gives way to another screen
    };
    const Case cases[] = {
        {"messagesScreenButton", 10, false}, {"messagesScreenButton", 11, true},
        {"codingScreenButton", 13, false},   {"codingScreenButton", 20, false},
        {"laptopScreenButton", 30, false},   {"laptopScreenButton", 31, true},
    };
    for (const Case& k : cases) {
        IntroGame intro;
        intro.at(k.step);
        ASSERT_TRUE(intro.game.click(k.button)) << k.button;
        intro.game.run(0.6f);
        EXPECT_EQ(!intro.room().activatedInspectorInfo, k.leaves) << k.button << " at step " << k.step;
    }
}

// Between page 07's Next and the callout on Hugo's profile (step 8, which holds every swipe) the
// page is closed for a second: a swipe then left the player on another screen with no way back.
TEST(TutorialGatesTest, ASwipeWhilePage07LeadsIntoItsCalloutKeepsTheRoom) {
    for (const char* direction : {"left", "right"}) {
        SCOPED_TRACE(direction);
        IntroGame intro;
        intro.at(7);
        game::TutorialMessageModal& page = *intro.c.tutorialMessageModal;
        page.SetupMessage("07");
        page.Activate(true);
        intro.game.step(2);
        page.mainScrollRect->setNormalizedPosition(0);
        intro.game.step(2);
        intro.game.tap(page.visibleNextButton().node());
        ASSERT_FALSE(isOpen(&page));
        ASSERT_TRUE(intro.game.swipe(direction));
        intro.game.run(1.5f);
        EXPECT_EQ(intro.c.tutorialStep, 8);
        EXPECT_TRUE(intro.c.tutorialInstructionModal->activated);
        EXPECT_TRUE(intro.room().activatedInspectorInfo) << "the callout points at the room's profile button";
    }
}

TEST(TutorialGatesTest, TheLaptopButtonWaitsForTheWarningToBePutAway) {
    IntroGame intro;
    intro.at(31);
    intro.c.warningModal->SetupMessage("w_01");
    intro.c.warningModal->Activate(false);
    intro.game.run(0.6f);
    intro.room().laptopScreenButton->Click();
    intro.game.run(0.6f);
    EXPECT_TRUE(intro.room().activatedInspectorInfo) << "the warning is still up";
    ASSERT_TRUE(intro.game.key("Return"));
    intro.game.run(0.6f);
    EXPECT_TRUE(intro.room().glowShown(game::RoomGlow::Laptop)) << "putting the warning away shows the way";
    ASSERT_TRUE(intro.game.click("laptopScreenButton"));
    intro.game.run(0.6f);
    EXPECT_FALSE(intro.room().glowShown(game::RoomGlow::Laptop));
    EXPECT_TRUE(intro.c.laptopScreen->activatedInspectorInfo);
}

TEST(TutorialGatesTest, TheCodexOpensFromStepTenAndItsCloseBringsThePage) {
    for (int step : {9, 10}) {
        IntroGame intro;
        intro.at(step);
        intro.room().setGlow(game::RoomGlow::Codex, true);
        ASSERT_TRUE(intro.game.click("codexButton"));
        intro.game.run(0.6f);
        game::CodexModal& codex = *intro.c.codexModal;
        EXPECT_EQ(isOpen(&codex), step == 10) << step;
        EXPECT_EQ(intro.room().glowShown(game::RoomGlow::Codex), step != 10) << step;
        if (step == 10) {
            EXPECT_EQ(codex.expandBiasIndex, game::CodexModal::kTutorialBias);
        }
    }
}

TEST(TutorialGatesTest, TheProfileDialogTakesTheTutorialFromStepEightToNine) {
    IntroGame intro;
    intro.at(8);
    intro.room().setGlow(game::RoomGlow::Profile, true);
    game::ProfileScreenModal& profile = *intro.c.profileScreenModal;
    ASSERT_TRUE(intro.game.click("profileButton"));
    intro.game.run(0.6f);
    EXPECT_TRUE(isOpen(&profile));
    EXPECT_EQ(intro.c.tutorialStep, 9);
    EXPECT_NE(profile.profileText->TemplateText().find("header_01"), std::string::npos);
    // Swipes wait for it.
    ASSERT_TRUE(intro.game.swipe("right"));
    intro.game.run(0.6f);
    EXPECT_TRUE(intro.room().activatedInspectorInfo);
    // Escape is its close button.
    ASSERT_TRUE(intro.game.key("Escape"));
    intro.game.run(0.6f);
    EXPECT_FALSE(isOpen(&profile));
    EXPECT_FALSE(intro.room().glowShown(game::RoomGlow::Profile));

    // Outside step 8 it opens and the step stays; after a game over it stays closed.
    intro.at(12);
    ASSERT_TRUE(intro.game.click("profileButton"));
    intro.game.run(0.6f);
    EXPECT_TRUE(isOpen(&profile));
    EXPECT_EQ(intro.c.tutorialStep, 12);
    ASSERT_TRUE(intro.game.click("game/screens/profileScreenModal/window/exitButton"));
    intro.game.run(0.6f);
    intro.c.gameOverSwipeBlock = true;
    profile.Activate(false);
    intro.game.run(0.6f);
    EXPECT_FALSE(isOpen(&profile));
}

TEST(TutorialGatesTest, TheCodingScreensProfileButtonOpensTheSameDialog) {
    GameHarness game;
    ASSERT_TRUE(game.ok());
    game.controller().codingScreen->Activate(true, false);
    game.run(0.6f);
    ASSERT_TRUE(game.click("profile"));
    game.run(0.6f);
    EXPECT_TRUE(isOpen(game.controller().profileScreenModal.get()));
}

} // namespace
