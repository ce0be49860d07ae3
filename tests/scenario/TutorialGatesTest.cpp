// What the intro tutorial lets each screen do at its steps: the buttons that wait for their step,
// the actions that move the tutorial on, and the ones it refuses, played through real input.
#include "engine/ui/ScrollView.hpp"
#include "game/dialogs/WarningModal.hpp"
#include "game/feed/MessagesFilteringScreen.hpp"
#include "game/filters/CodexModal.hpp"
#include "game/feed/MessageFullTextModal.hpp"
#include "game/feed/MessageRounds.hpp"
#include "game/feed/MessageRow.hpp"
#include "game/filters/CodingScreen.hpp"
#include "game/filters/ValuesPanel.hpp"
#include "game/laptop/LaptopScreen.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/room/ProfileScreenModal.hpp"
#include "game/tutorial/TutorialInstructionModal.hpp"
#include "game/tutorial/TutorialMessageModal.hpp"
#include "support/GameHarness.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace {

using test::GameHarness;

// A null pointer and a dialog whose Activated holds no value both count as closed.
bool isOpen(const game::Modal* modal) { return modal && modal->Activated.value_or(false); }

// Level 1 started as the title's tutorial button starts it, with the intro tutorial running.
struct IntroGame {
    // The harness stands before the controller reference because members are initialised in
    // declaration order, and `c` is bound by calling into `game`.
    GameHarness game{GameHarness::Options().level(0)};
    game::TitleController& c = game.controller();

    IntroGame() {
        // Both settings are written before NewGameStart, so the level starts with them already in
        // place.
        c.NewSettings["tutorials"] = "true";
        c.NewSettings["intro_tut_done"] = "false";
        game.game().NewGameStart(1);
        game.run(0.6f);
    }
    game::LittleHumanScreen& room() { return *c.littleHumanScreen; }
    // The intro tutorial at `step` with nothing of it on screen.
    void at(int step) {
        // The step is written directly, so nothing that normally comes with reaching it happens. A
        // test that needs a glow lit at that step has to light it itself.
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
    // The messages button is tried on both sides of its gate, refused at 10 and let through at 11,
    // and the laptop button likewise at 30 and 31. The coding button is tried only at steps that
    // refuse it.
    const Case cases[] = {
        {"messagesScreenButton", 10, false}, {"messagesScreenButton", 11, true},
        {"codingScreenButton", 13, false},   {"codingScreenButton", 20, false},
        {"laptopScreenButton", 30, false},   {"laptopScreenButton", 31, true},
    };
    for (const Case& k : cases) {
        // Each case gets a new game, because a press that is let through leaves the room and would
        // spoil the next case.
        IntroGame intro;
        intro.at(k.step);
        // The click has to succeed in the refused cases too: it shows only that the press was
        // delivered. Whether the tutorial let it through is read afterwards from the room still
        // being the active screen.
        ASSERT_TRUE(intro.game.click(k.button)) << k.button;
        intro.game.run(0.6f);
        EXPECT_EQ(!intro.room().activatedInspectorInfo, k.leaves) << k.button << " at step " << k.step;
    }
}

// Between a step's end and its next callout the tutorial waits a moment with nothing on screen;
// the callouts of steps 8 and 10 point into the room and hold every swipe. A swipe in that moment
// left the player on another screen with no way back (found by the random player).
TEST(TutorialGatesTest, ASwipeWhileTheTutorialMovesOnToItsNextCalloutKeepsTheRoom) {
    struct Case {
        const char* name;
        int step;
        std::function<void(IntroGame&)> end; // ends the step, as the player does
        int becomes;
        const char* callout;
    };
    const Case cases[] = {
        {"page 07's Next", 7,
         [](IntroGame& intro) {
             game::TutorialMessageModal& page = *intro.c.tutorialMessageModal;
             page.SetupMessage("07");
             page.Activate(true);
             intro.game.step(2);
             page.mainScrollRect->setNormalizedPosition(0);
             intro.game.step(2);
             intro.game.tap(page.visibleNextButton().node());
         },
         8, "08"},
        {"Hugo's profile closed", 8,
         [](IntroGame& intro) {
             // This case crosses two steps: opening the profile takes step 8 to 9, and its exit
             // button takes 9 to 10. The callout that follows has the key "09" although the step
             // is then 10, so key and step number must not be assumed equal.
             ASSERT_TRUE(intro.game.click("profileButton"));
             intro.game.run(0.6f);
             ASSERT_TRUE(intro.game.click("game/screens/profileScreenModal/window/exitButton"));
         },
         10, "09"},
    };
    for (const Case& k : cases) {
        // Both directions are tried for each ending, each in a new game, which makes four games in
        // all.
        for (const char* direction : {"left", "right"}) {
            SCOPED_TRACE(std::string(k.name) + ", swipe " + direction);
            IntroGame intro;
            intro.at(k.step);
            k.end(intro);
            // The swipe comes straight after the step's end with no run between them. Time spent
            // here would let the callout come up first, and the moment under test would be missed.
            ASSERT_TRUE(intro.game.swipe(direction));
            // Long enough for both the wait and the callout's appearance, so the checks below see
            // the settled state.
            intro.game.run(1.5f);
            EXPECT_EQ(intro.c.tutorialStep, k.becomes);
            EXPECT_TRUE(intro.c.tutorialInstructionModal->activated);
            EXPECT_EQ(intro.c.tutorialInstructionModal->contextKey, k.callout);
            EXPECT_TRUE(intro.room().activatedInspectorInfo) << "the callout points into the room";
        }
    }
}

TEST(TutorialGatesTest, TheLaptopButtonWaitsForTheWarningToBePutAway) {
    IntroGame intro;
    intro.at(31);
    intro.c.warningModal->SetupMessage("w_01");
    intro.c.warningModal->Activate(false);
    intro.game.run(0.6f);
    // The button is called directly instead of being pressed through input, so the result does not
    // depend on whether the warning covers it on screen.
    intro.room().laptopScreenButton->Click();
    intro.game.run(0.6f);
    EXPECT_TRUE(intro.room().activatedInspectorInfo) << "the warning is still up";
    ASSERT_TRUE(intro.game.key("Return"));
    intro.game.run(0.6f);
    EXPECT_TRUE(intro.room().glowShown(game::RoomGlow::Laptop)) << "putting the warning away shows the way";
    // The same button that did nothing under the warning now leads to the laptop, and following
    // the glow puts it out.
    ASSERT_TRUE(intro.game.click("laptopScreenButton"));
    intro.game.run(0.6f);
    EXPECT_FALSE(intro.room().glowShown(game::RoomGlow::Laptop));
    EXPECT_TRUE(intro.c.laptopScreen->activatedInspectorInfo);
}

TEST(TutorialGatesTest, TheCodexOpensFromStepTenAndItsCloseBringsThePage) {
    // Step 9 is the last that refuses and step 10 the first that opens. A refused press must also
    // leave the glow lit, since the player still has to be shown the button later.
    for (int step : {9, 10}) {
        IntroGame intro;
        intro.at(step);
        // Lit by hand, because at() changes only the step and the two tutorial dialogs.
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
    // The template text is searched, not the displayed one, so the check looks for the key of the
    // header and not for its wording.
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
    // The same game goes on from step 12, which shows that the move to the next step is tied to
    // step 8 and not to the dialog's opening.
    ASSERT_TRUE(intro.game.click("profileButton"));
    intro.game.run(0.6f);
    EXPECT_TRUE(isOpen(&profile));
    EXPECT_EQ(intro.c.tutorialStep, 12);
    ASSERT_TRUE(intro.game.click("game/screens/profileScreenModal/window/exitButton"));
    intro.game.run(0.6f);
    intro.c.gameOverSwipeBlock = true;
    // Activate is called on the dialog itself, so the refusal has to come from the dialog and not
    // from the button that normally opens it.
    profile.Activate(false);
    intro.game.run(0.6f);
    EXPECT_FALSE(isOpen(&profile));
}

TEST(TutorialGatesTest, TheCodingScreensProfileButtonOpensTheSameDialog) {
    GameHarness game;
    ASSERT_TRUE(game.ok());
    // The coding screen is activated directly in a harness with default options, so no walk
    // through the tutorial is needed to reach its button.
    game.controller().codingScreen->Activate(true, false);
    game.run(0.6f);
    ASSERT_TRUE(game.click("profile"));
    game.run(0.6f);
    EXPECT_TRUE(isOpen(game.controller().profileScreenModal.get()));
}

} // namespace

namespace {

int filterCount(const game::TitleController& c) {
    int n = 0;
    // Empty places in the list are null; each comparison adds 1 for a filter and 0 for an empty
    // place.
    for (const auto& f : c.filters) n += f != nullptr;
    return n;
}

// The feed's and the coding screen's steps, 13 to 30, walked in one run: at each step the presses
// it does not ask for first (the other buttons, swipes, the wrong node or value), which change
// nothing, then the one that moves it on.
TEST(TutorialGatesTest, TheFeedAndCodingStepsRefuseWhatTheyDoNotAskForAndMoveOnByTheirAction) {
    IntroGame intro;
    GameHarness& game = intro.game;
    game::TitleController& c = intro.c;
    game::TutorialMessageModal& page = *c.tutorialMessageModal;
    game::CodingScreen& coding = *c.codingScreen;
    game::MessagesFilteringScreen& feed = *c.messagesFilteringScreen;
    // Capturing has to begin before the walk, since the wrong value picked at step 20 is checked
    // by the line it logs.
    test::LogCapture log;
    // Runs frames until the condition holds or the time is used up. The condition is tested before
    // each frame, so one that already holds costs no frame, and once more at the end, so one met
    // by the last frame still counts. It is therefore evaluated many times and must not change
    // anything.
    auto until = [&](const std::function<bool()>& done, float seconds = 8) {
        for (int i = 0; i < static_cast<int>(seconds / engine::kFixedStep) && !done(); ++i) game.frame();
        return done();
    };
    // The page's Next once it may be pressed, and the step it leads to settled.
    auto next = [&](int then) {
        ASSERT_TRUE(until([&] { return page.Activated == true && !page.inTransition() && page.visibleNextButton().IsInteractable(); }));
        game.step(2);
        game.tap(page.visibleNextButton().node());
        ASSERT_TRUE(until([&] { return c.tutorialStep == then; }));
        game.run(0.8f);
    };
    // Finds the first row of the current round that a filter has tagged, and returns the parts at
    // the same index; null if there is none. The index is held below both sizes because the two
    // lists are separate. It is looked up anew at each call, so no pointer is kept while the rows
    // may change.
    auto caughtRow = [&]() -> const game::MessageRowParts* {
        const auto& rows = feed.rounds->rows;
        for (size_t r = 0; r < rows.size() && r < feed.rowParts().size(); ++r) {
            if (rows[r].tagged && !rows[r].isOldMessage) return &feed.rowParts()[r];
        }
        return nullptr;
    };
    // Usable only once a node lies in the first slot: an empty slot holds a negative number, which
    // would be passed on as an index. The drag at step 18 fills it, and the calls begin at step
    // 19.
    auto valueButton = [&]() -> engine::Node& { return coding.poolNode(coding.pool.slotNodes()[0]).valueButton->node(); };
    const int right = game::CodingScreen::tutorialValueIndex("en");
    auto pickValue = [&](int index) {
        game.tap(valueButton());
        ASSERT_TRUE(until([&] { return c.nodeDescriptionAndValueSelectionModal->Activated == true; }));
        game.run(0.6f);
        ASSERT_TRUE(game.click("valueField"));
        game.run(0.6f);
        char row[24];
        // Rows are numbered from 1 with two digits while the index starts at 0: index 0 gives
        // "value01" and index 9 gives "value10".
        std::snprintf(row, sizeof row, "value%02d", index + 1);
        ASSERT_TRUE(game.click(row));
    };

    intro.at(11);
    ASSERT_TRUE(game.click("messagesScreenButton"));
    // The walk enters at step 11, the first at which the messages button works, and the page's
    // Next leads to 13, where the table begins.
    next(13);

    struct Case {
        int step;
        const char* refused; // what the wrong presses are
        std::function<void()> wrong;
        std::function<bool()> unchanged; // besides the step
        std::function<void()> advance;
        int after;
    };
    // The cases form a chain in one game: the `after` of each is the `step` of the next, from 13
    // over 15, 17 and so on to 30. They cannot be reordered or run singly, because later ones use
    // the filter, the node and the stopped post left by earlier ones.
    const Case cases[] = {
        {13, "back to the room; the load button under the feed's blocker",
         [&] {
             ASSERT_TRUE(game.swipe("left"));
             game.tap(feed.loadButton->node());
         },
         [&] { return feed.activatedInspectorInfo && !feed.roundLoading() && c.levelDay == 1; },
         [&] {
             ASSERT_TRUE(game.swipe("right"));
             next(15);
         },
         15},
        {15, "any swipe off the coding screen",
         [&] {
             ASSERT_TRUE(game.swipe("left"));
             ASSERT_TRUE(game.swipe("right"));
         },
         [&] { return coding.activatedInspectorInfo && filterCount(c) == 0; },
         [&] { ASSERT_TRUE(game.click("newFilter")); }, 17},
        {17, "a second new filter",
         [&] { game.tap(*game.find("newFilter")); },
         [&] { return filterCount(c) == 0 && coding.tutorialHighlightShown(game::CodingHighlight::NameField); },
         [&] {
             ASSERT_TRUE(game.click("nameField"));
             ASSERT_TRUE(game.type("Fear"));
             ASSERT_TRUE(game.key("Return"));
         },
         18},
        {18, "a node that is not the lit one; the slot's node clicked before it is there",
         [&] { ASSERT_TRUE(game.play("drag entry1 slot0 0.6\nwait 0.6")); },
         [&] { return coding.pool.slotNodes()[0] < 0 && coding.tutorialHighlightShown(game::CodingHighlight::Node); },
         [&] { ASSERT_TRUE(game.play("drag entry0 slot0 0.6\nwait 0.6")); }, 19},
        {19, "swipes while the node waits for its click",
         [&] { ASSERT_TRUE(game.swipe("left")); },
         [&] { return coding.activatedInspectorInfo && coding.pool.slotNodes()[0] >= 0; },
         [&] { game.tap(valueButton()); }, 20},
        {20, "a wrong value, which asks for the node again",
         [&] {
             game.run(0.6f);
             // Picks an index that is sure to differ from the right one: 1 if the right one is 0,
             // otherwise 0.
             pickValue(right == 0 ? 1 : 0);
             ASSERT_TRUE(until([&] { return c.tutorialStep == 19; }));
             game.run(0.8f);
             // The logged text ends in 18 while the step counter stands at 19; the line is matched
             // as it is written.
             EXPECT_TRUE(log.has("Coding Screen Tutorial FEAR NOT SELECTED - tutorial step: 18"));
             // The wrong value has sent the tutorial back to 19, so the node is clicked again to
             // return to 20. The loop expects the step to be unchanged after the wrong presses.
             game.tap(valueButton());
             ASSERT_TRUE(until([&] { return c.tutorialStep == 20; }));
             game.run(0.8f);
         },
         [&] { return !page.Activated.value_or(false); },
         [&] {
             pickValue(right);
             next(21);
         },
         21},
        {21, "swipes before the filter is saved",
         [&] { ASSERT_TRUE(game.swipe("left")); },
         [&] { return coding.activatedInspectorInfo && c.NewSettings["cs_tut_done"] == "false"; },
         [&] { ASSERT_TRUE(game.click("save")); }, 23},
        {23, "the swipe the other way",
         [&] { ASSERT_TRUE(game.swipe("right")); },
         [&] { return coding.activatedInspectorInfo; },
         [&] {
             ASSERT_TRUE(game.swipe("left"));
             next(24);
         },
         24},
        {24, "a post's full text, the load button, the way back to the room",
         [&] {
             game.tap(feed.rowParts()[0].fullTextButton->node());
             game.tap(feed.loadButton->node());
             ASSERT_TRUE(game.swipe("left"));
         },
         [&] {
             return feed.activatedInspectorInfo && !feed.fullTextPopUp->Activated.value_or(false) && !feed.roundLoading();
         },
         [&] { game.tap(*feed.lastFilterEntry()->find("switch")); }, 26},
        {26, "a post's full text before a post is stopped",
         [&] { game.tap(feed.rowParts()[0].fullTextButton->node()); },
         [&] { return !feed.fullTextPopUp->Activated.value_or(false); },
         [&] {
             // Without a caught post there is nothing to tap here, nor at step 27, which uses the
             // row unchecked. A failure ends this function, and the loop then ends the test.
             ASSERT_NE(caughtRow(), nullptr) << "the filter catches a post of the first batch";
             game.tap(caughtRow()->checkBox->node());
             next(27);
         },
         27},
        {27, "the load button before a post was read; the stopped post's switch again",
         [&] {
             game.tap(feed.loadButton->node());
             // Step 26 switched this box off, and it must still be off after the second tap.
             game.tap(caughtRow()->checkBox->node());
         },
         [&] { return !feed.roundLoading() && c.levelDay == 1 && !caughtRow()->checkBox->value; },
         [&] {
             game.tap(feed.rowParts()[0].fullTextButton->node());
             game.run(0.8f);
             ASSERT_TRUE(game.key("Escape"));
             next(29);
         },
         29},
        {29, "the way back to the room before the round",
         [&] { ASSERT_TRUE(game.swipe("left")); },
         [&] { return feed.activatedInspectorInfo; },
         [&] {
             game.tap(feed.loadButton->node());
             // Given 30 seconds instead of the usual 8, as the step changes only after the round
             // has been started with the load button.
             ASSERT_TRUE(until([&] { return c.tutorialStep == 30; }, 30));
         },
         30},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("step " + std::to_string(k.step) + ": " + k.refused);
        // Fatal, because a case that starts from the wrong step would make all the later ones fail
        // for no reason of their own.
        ASSERT_EQ(c.tutorialStep, k.step);
        k.wrong();
        game.run(0.8f);
        // A failed ASSERT inside a lambda returns only from that lambda, so the loop has to ask
        // for it and leave the test itself.
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(c.tutorialStep, k.step) << "refused";
        EXPECT_TRUE(k.unchanged());
        k.advance();
        if (::testing::Test::HasFatalFailure()) return;
        // For advances that end in next() the step has already been reached and this returns at
        // once; the others are given up to 8 seconds.
        ASSERT_TRUE(until([&] { return c.tutorialStep == k.after; })) << "moved on";
        game.run(0.8f);
    }
    // By step 30 the feed's part must be recorded as done.
    EXPECT_EQ(c.NewSettings["mf_tut_done"], "true");
}

} // namespace
