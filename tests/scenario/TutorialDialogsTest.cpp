#include "game/core/TitleController.hpp"
#include "game/tutorial/TutorialInstructionModal.hpp"
#include "game/tutorial/TutorialMessageModal.hpp"
#include "game/tutorial/TutorialSwipeModal.hpp"
#include "game/ui/TextButton.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>

namespace {

using test::GameHarness;

bool open(const game::Modal* modal) { return modal && modal->Activated == true; }
bool shown(const game::TextButton& button) { return button.node().activeInHierarchy(); }

TEST(TutorialDialogsTest, TheFirstPagesWaitForTheirNextAndMoveOnByPointerAndKeyboard) {
    GameHarness game(GameHarness::Options().tutorial());
    ASSERT_TRUE(game.ok());
    game::TitleController& c = game.controller();
    game::TutorialMessageModal& page = *c.tutorialMessageModal;
    game::TutorialInstructionModal& callout = *c.tutorialInstructionModal;
    EXPECT_EQ(c.tutorialStep, 1);
    EXPECT_EQ(page.contextKey, "01");
    game.run(0.6f);
    ASSERT_TRUE(open(&page)) << "page 01 opens after its delay";
    game.run(1.2f);
    EXPECT_FALSE(shown(*page.nextButton));
    EXPECT_FALSE(shown(*page.nextButtonAtBottomScreen)) << "no Next for the first 2 s";
    EXPECT_EQ(c.tutorialStep, 1);
    game.run(1.5f);
    EXPECT_TRUE(shown(page.visibleNextButton()));
    EXPECT_EQ(c.tutorialStep, 2);
    EXPECT_TRUE(callout.activated);
    EXPECT_EQ(callout.contextKey, "02");
    EXPECT_EQ(callout.chickenPointer->parent(), &page.visibleNextButton().node()) << "instruction 02 points at Next itself";

    ASSERT_TRUE(game.click(page.visibleNextButton().node().name()));
    game.run(0.6f);
    EXPECT_EQ(c.tutorialStep, 3);
    EXPECT_EQ(page.contextKey, "03");
    EXPECT_TRUE(page.picture02Parent->activeSelf());
    EXPECT_FALSE(page.messageParent->activeSelf());
    EXPECT_FALSE(callout.activated) << "the callout closes on page 03";
    EXPECT_EQ(callout.chickenPointer->parent(), callout.bg.get()) << "its pointer is back in the callout";
    game.screenshot("tutorial-page-03");

    ASSERT_TRUE(game.key("Return"));
    game.run(0.3f);
    EXPECT_EQ(c.tutorialStep, 4);
    EXPECT_TRUE(page.picture03Parent->activeSelf());
}

} // namespace
