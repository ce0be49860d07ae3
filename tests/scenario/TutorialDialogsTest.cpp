/*
 * Plays the intro tutorial's pages, callouts, swipe hint and warnings in a harness game and checks
 * how one leads to the next. The shared state is the controller's `tutorialStep`: a page's Next
 * and the instruction routine act on it and move it on, while a two-digit key picks the text
 * shown. Most tests set the step and open a page directly instead of playing up to it, then run
 * game time past the delays and slides before they look. Two parameterised suites at the end cover
 * the window shapes: one photographs the pages, the other plays the tutorial to its last callout
 * by keyboard.
 */
#include "engine/input/Input.hpp"
#include "engine/scene/Group.hpp"
#include "engine/ui/ScrollView.hpp"
#include "game/core/TitleController.hpp"
#include "game/dialogs/MessageConfirmModal.hpp"
#include "game/dialogs/WarningModal.hpp"
#include "game/feed/MessagesFilteringScreen.hpp"
#include "game/filters/CodingScreen.hpp"
#include "game/filters/ValuesPanel.hpp"
#include "game/i18n/I18n.hpp"
#include "game/tutorial/TutorialInfoModal.hpp"
#include "game/tutorial/TutorialInstructionModal.hpp"
#include "game/tutorial/TutorialMessageModal.hpp"
#include "game/tutorial/TutorialSwipeModal.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/ui/SwitchableScreen.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"
#include "support/GameHarness.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace {

using test::GameHarness;
using game::CodingHighlight;

// An `Activated` without a value is not equal to true, so a dialog that was neither opened nor
// closed yet counts as closed.
bool open(const game::Modal* modal) { return modal && modal->Activated == true; }
// Looks at the whole chain of parents: a button whose own flag is on but whose parent is hidden is
// not shown.
bool shown(const game::TextButton& button) { return button.node().activeInHierarchy(); }

// The form of the page and callout keys: 7 becomes "07", 33 stays "33".
std::string twoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// The page of `step` open at once, as the step before it left it.
void openPage(GameHarness& game, int step) {
    // Both the step and the key have to be set: the key picks the text, but Next goes by
    // `tutorialStep`. Activating with true skips the delay and the slide, and the two steps after
    // it let the layout settle.
    game::TitleController& c = game.controller();
    c.tutorialStep = step;
    c.tutorialMessageModal->SetupMessage(twoDigits(step));
    c.tutorialMessageModal->Activate(true);
    game.step(2);
}

// Next as the reader presses it, after reading a long page to its end.
void pressNext(GameHarness& game) {
    // Position 0 is the end of the text. A long page's Next takes no press until the page has seen
    // itself scrolled there, hence the steps between the scroll and the tap. Which of the two Next
    // buttons is tapped depends on whether the text overflows.
    game::TutorialMessageModal& page = *game.controller().tutorialMessageModal;
    page.mainScrollRect->setNormalizedPosition(0);
    game.step(2);
    game.tap(page.visibleNextButton().node());
}

// `ASSERT_TRUE` can only be used where nothing is returned, and a failed reload leaves this helper
// alone, not the test that called it.
void switchLanguage(GameHarness& game, const std::string& language) {
    game.controller().i18n().Language = language;
    ASSERT_TRUE(game.controller().i18n().Reload());
}

// Walks the start in real time, without `openPage`. At 1.8 s page 01 is open but has no Next; by
// 3.3 s Next has come, the step is 2 and callout 02 is up. From there a click, Return, and Tab
// with Space each move one page on.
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
    // The pointer is one node that changes parents: it hangs on the button while callout 02 is
    // shown and must return to the callout's box when that closes, or later callouts would lack
    // it.
    EXPECT_EQ(callout.chickenPointer->parent(), &page.visibleNextButton().node()) << "instruction 02 points at Next itself";
    EXPECT_EQ(callout.chickenPointer->rect().anchoredPosition, (engine::Vec2{70, 0}));
    // With the numbers worked out, the box sits at 275, 400 from its anchor.
    EXPECT_EQ(callout.bg->rect().anchoredPosition, (engine::Vec2{1920.f / 2 - 685, 1080.f / 2 - 140})) << "step 2 ignores the tables";

    // Clicked by the name of the button now visible, since either of the two can be the one on
    // show.
    ASSERT_TRUE(game.click(page.visibleNextButton().node().name()));
    game.run(0.6f);
    EXPECT_EQ(c.tutorialStep, 3);
    EXPECT_EQ(page.contextKey, "03");
    // The picture rows are numbered one below their step: page 03 shows `picture02Parent`, 04
    // shows `picture03Parent` and 05 shows `picture04Parent`. The ordinary text is hidden
    // meanwhile.
    EXPECT_TRUE(page.picture02Parent->activeSelf());
    EXPECT_FALSE(page.messageParent->activeSelf());
    EXPECT_FALSE(callout.activated) << "the callout closes on page 03";
    EXPECT_EQ(callout.chickenPointer->parent(), callout.bg.get()) << "its pointer is back in the callout";

    ASSERT_TRUE(game.key("Return"));
    game.run(0.3f);
    EXPECT_EQ(c.tutorialStep, 4);
    EXPECT_TRUE(page.picture03Parent->activeSelf());
    EXPECT_FALSE(page.picture02Parent->activeSelf());
    ASSERT_TRUE(game.play("key Tab\nkey space\nwait 0.3"));
    EXPECT_EQ(c.tutorialStep, 5) << "Next by the focus and Space";
    EXPECT_TRUE(page.picture04Parent->activeSelf());
}

// Checks which of the two Next buttons a page shows and when it can be pressed. `nextButton`
// scrolls with the text and serves pages that overflow; `nextButtonAtBottomScreen` serves those
// that fit and needs no scrolling.
TEST(TutorialDialogsTest, ALongPageIsLeftOnlyAfterItsEndWasReadAndAShortOneAtOnce) {
    GameHarness game(GameHarness::Options().tutorial().language("hu"));
    ASSERT_TRUE(game.ok());
    game::TutorialMessageModal& page = *game.controller().tutorialMessageModal;
    game.run(0.6f);
    for (int step : {6, 7, 10, 12, 14, 26, 30, 33}) {
        openPage(game, step);
        SCOPED_TRACE(step);
        // Unequal means exactly one: it fails when both are shown and also when neither is.
        EXPECT_NE(shown(*page.nextButton), shown(*page.nextButtonAtBottomScreen)) << "one Next at a time";
        EXPECT_EQ(shown(*page.nextButton), page.contentOverflows());
        if (!page.contentOverflows()) {
            EXPECT_TRUE(page.nextButtonAtBottomScreen->IsInteractable());
        }
    }
    // Every page fits at the game's font sizes; a text three times as long as page 06 does not.
    game::TitleController& c = game.controller();
    c.tutorialStep = 6;
    page.SetupMessage("06");
    // The template, not the translated text, is repeated, so the long page is still put together
    // from the language's own strings.
    const std::string text = page.messageText->TemplateText();
    page.messageText->SetAll(text + text + text, std::nullopt);
    game.step(2);
    ASSERT_TRUE(page.contentOverflows());
    EXPECT_TRUE(shown(*page.nextButton));
    EXPECT_FALSE(shown(*page.nextButtonAtBottomScreen));
    EXPECT_FALSE(page.nextButton->IsInteractable()) << "unread";
    // The position counts down to 0 at the end. 0.5 and 0.12 are both still more than 0.1 away and
    // keep Next locked; 0.08 below is inside.
    for (float position : {0.5f, 0.12f}) {
        page.mainScrollRect->setNormalizedPosition(position);
        game.step(2);
        EXPECT_FALSE(page.nextButton->IsInteractable()) << "scrolled to " << position;
    }
    page.mainScrollRect->setNormalizedPosition(0.08f);
    game.step(2);
    EXPECT_TRUE(page.nextButton->IsInteractable()) << "within 10 % of the end";
}

// Each row opens a page, presses its Next and looks 1.3 s later. Either the page stays open and
// turns to the next key, or it closes and the step's action follows: a callout, for two steps with
// a swipe hint. In every row the step goes up by one.
TEST(TutorialDialogsTest, NextDoesEachStepsActionOrShowsTheNextPage) {
    GameHarness game(GameHarness::Options().tutorial());
    ASSERT_TRUE(game.ok());
    game::TitleController& c = game.controller();
    game::TutorialInstructionModal& callout = *c.tutorialInstructionModal;
    game::TutorialMessageModal& page = *c.tutorialMessageModal;
    game.run(2.6f);
    struct Case {
        int step;
        int becomes;
        const char* page;     // the page shown after, or "" when it closed
        const char* callout;  // the callout shown after, or "" for unchanged
        bool swipeHint;
    };
    // The callout carries the number of the step moved to: Next on page 07 sets step 8 and shows
    // "08".
    const Case cases[] = {
        {4, 5, "05", "", false},   {6, 7, "07", "", false},   {7, 8, "", "08", false},  {10, 11, "", "11", true},
        {12, 13, "", "13", true},  {14, 15, "", "15", false}, {20, 21, "", "21", false}, {23, 24, "", "24", false},
        {26, 27, "", "27", false}, {28, 29, "", "29", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.step);
        game.run(1.2f); // any earlier hint has run out
        openPage(game, k.step);
        pressNext(game);
        // Long enough for the page to close and the callout to appear, yet short enough that a
        // swipe hint is still running when it is checked.
        game.run(1.3f);
        EXPECT_EQ(c.tutorialStep, k.becomes);
        EXPECT_EQ(open(&page), *k.page != 0);
        if (*k.page) {
            EXPECT_EQ(page.contextKey, k.page);
        }
        if (*k.callout) {
            EXPECT_TRUE(callout.activated);
            EXPECT_EQ(callout.contextKey, k.callout);
        }
        EXPECT_EQ(c.tutorialSwipeModal->Running(), k.swipeHint);
        if (k.swipeHint) {
            EXPECT_TRUE(c.tutorialSwipeModal->swipeLeft) << "a rightward swipe";
        }
    }
    // Looked at after the loop: the highlights of steps 14 and 20 have to outlast the rows that
    // follow them.
    EXPECT_TRUE(c.codingScreen->tutorialHighlightShown(CodingHighlight::NewFilter)) << "step 14";
    EXPECT_TRUE(c.codingScreen->tutorialHighlightShown(CodingHighlight::Save)) << "step 20";
    EXPECT_TRUE(c.messagesFilteringScreen->loadButton->flash) << "step 28";

    // Step 30: the first comment's warning 4.5 s after Next (the page's 0.5 s and 4 s).
    openPage(game, 30);
    pressNext(game);
    // The two checks stand on either side of the 4.5 s, at 4.3 and 4.7 s. The step must wait with
    // the warning, so it is still 30 at the first and 31 at the second.
    game.run(4.3f);
    EXPECT_FALSE(open(c.warningModal.get()));
    EXPECT_EQ(c.tutorialStep, 30);
    game.run(0.4f);
    EXPECT_TRUE(open(c.warningModal.get()));
    EXPECT_EQ(c.warningModal->contextKey, "w_01");
    EXPECT_TRUE(c.warning1stCommentDone);
    EXPECT_EQ(c.tutorialStep, 31);
    c.warningModal->Deactivate(true);

    // Step 33 ends the tutorial for good: saved, the last callout.
    openPage(game, 33);
    pressNext(game);
    game.run(1.3f);
    EXPECT_EQ(c.tutorialStep, 34);
    EXPECT_EQ(c.NewSettings["intro_tut_done"], "true");
    // The settings in memory are not enough: the flag has to be in the saved file too, so that it
    // lasts beyond this run.
    EXPECT_NE(game.data.read("gameSettings.dat").find(R"("intro_tut_done":"true")"), std::string::npos);
    EXPECT_EQ(callout.contextKey, "34");
    EXPECT_FALSE(c.IntroTutorialRuns());
}

// A Next pressed while the page still slid in started its step's action, whose close of the page
// was then dropped: the page stayed with its Next, and a second press ran the action again while
// the steps went back and forth (found by the random player).
TEST(TutorialDialogsTest, NextWhileThePageSlidesInClosesItForItsAction) {
    GameHarness game(GameHarness::Options().tutorial());
    ASSERT_TRUE(game.ok());
    game::TitleController& c = game.controller();
    game::TutorialMessageModal& page = *c.tutorialMessageModal;
    game.run(2.6f);
    // Page 01 is closed at once so that page 12 can open the slow way, with its delay and slide,
    // which `openPage` skips.
    page.Deactivate(true);
    c.tutorialStep = 12;
    page.SetupMessage("12");
    page.Activate(false);
    // The delay takes 0.5 s, so Next is pressed about 0.05 s into the slide.
    game.run(0.55f); // its delay is over, it slides in
    ASSERT_TRUE(open(&page));
    pressNext(game);
    game.run(1.5f);
    EXPECT_FALSE(open(&page));
    EXPECT_EQ(c.tutorialStep, 13);
    EXPECT_EQ(c.tutorialInstructionModal->contextKey, "13");
}

// Calls the routine directly with a delay of 0.5 s and looks at 0.4 and 0.6 s: before the delay
// nothing may change, after it the callout is up and the step has moved on.
TEST(TutorialDialogsTest, TheInstructionRoutineShowsTheStepsCalloutAndMovesOn) {
    GameHarness game(GameHarness::Options().tutorial());
    ASSERT_TRUE(game.ok());
    game::TitleController& c = game.controller();
    game::TutorialInstructionModal& callout = *c.tutorialInstructionModal;
    game.run(2.6f);
    c.tutorialMessageModal->Deactivate(true);
    struct Case {
        int step, becomes;
        const char* callout; // "" : closed
    };
    // Here the callout carries the number of the step being left: step 9 shows "09" and becomes
    // 10. Steps 3, 5 and 11 have no callout of this kind, so the box stays closed and the step as
    // it was. Callout "11" comes from the Next of page 10 instead.
    const Case cases[] = {{9, 10, "09"}, {16, 17, "16"}, {17, 18, "17"}, {18, 19, "18"}, {19, 20, "19"},
                          {22, 23, "22"}, {25, 26, "25"}, {3, 3, ""},    {5, 5, ""},     {11, 11, ""}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.step);
        // Closed before each row, so that an `activated` box can only come from this row's call.
        callout.Deactivate(true);
        game.run(0.6f);
        c.tutorialStep = k.step;
        c.TutorialInstructionHandle(0.5f);
        game.run(0.4f);
        EXPECT_EQ(c.tutorialStep, k.step) << "waits its delay";
        game.run(0.2f);
        EXPECT_EQ(c.tutorialStep, k.becomes);
        EXPECT_EQ(callout.activated, *k.callout != 0);
        if (*k.callout) {
            EXPECT_EQ(callout.contextKey, k.callout);
        }
    }
    EXPECT_TRUE(c.codingScreen->tutorialHighlightShown(CodingHighlight::NameField)) << "step 16";
}

TEST(TutorialDialogsTest, TheBoundsRuleKeepsAMarginAndLeavesWhatFits) {
    using M = game::TutorialInstructionModal;
    // Positions are measured from the middle of the screen, so the edges lie at 960 and 540 either
    // way.
    const engine::Vec2 screen{1920, 1080}, box{1140, 190};
    struct Case {
        engine::Vec2 at, kept;
    };
    // The furthest a box may be from the middle: half the screen less half the box, which counts
    // 13 units larger each way, less the margin. That is 438.5 less the margin upwards and 383.5
    // less the margin sideways. So 400 up is kept while 480 is pulled back, and each axis is
    // handled by itself.
    const float top = 540 - (190 + 13) / 2.f - M::kScreenMargin, right = 960 - (1140 + 13) / 2.f - M::kScreenMargin;
    const Case cases[] = {
        {{0, 0}, {0, 0}},          {{0, 400}, {0, 400}},          {{0, 480}, {0, top}},     {{0, -480}, {0, -top}},
        {{300, 0}, {300, 0}},      {{500, 0}, {right, 0}},        {{-500, -470}, {-right, -top}},
    };
    for (const Case& k : cases) {
        const engine::Vec2 kept = M::keptOnScreen(k.at, box, screen);
        EXPECT_FLOAT_EQ(kept.x, k.kept.x) << k.at.x << ", " << k.at.y;
        EXPECT_FLOAT_EQ(kept.y, k.kept.y) << k.at.x << ", " << k.at.y;
    }
    // Only a key made of digits alone is a number. The reminder's "20a" gives 0, not 20, and so
    // does an empty key.
    EXPECT_EQ(M::InstructionNumber("07"), 7);
    EXPECT_EQ(M::InstructionNumber("20a"), 0);
    EXPECT_EQ(M::InstructionNumber(""), 0);
}

// Checks the placing as plain geometry, without a game: the box keeps clear of two rectangles and
// inside the margin, and the pointer's tip, worked out again here, has to land on the target.
TEST(TutorialDialogsTest, TheBoxGoesBesideItsTargetAndTheChickenPointsAtIt) {
    using M = game::TutorialInstructionModal;
    const engine::Vec2 screen{1920, 1080}, box{1140, 190};
    struct Case {
        const char* what;
        engine::Rect target, clear;
        bool preferAbove, above, mirrored;
    };
    // Rectangles are x, y, width and height from the middle of the screen, with y upwards.
    // `corner` spans -505 to -395 and so has 35 units below it, too few for a box 190 high; that
    // is why its case ends above although below was preferred.
    const engine::Rect middle{200, -50, 140, 140}, corner{-900, -505, 420, 110}, field{-290, -290, 580, 100};
    const Case cases[] = {
        {"the table's side, below", middle, middle, false, false, false},
        {"the table's side, above", middle, middle, true, true, false},
        {"no room below; the chicken off the screen's edge", corner, corner, false, true, true},
        {"clear of the row, the chicken away from it", {300, 0, 100, 100}, {-400, -20, 900, 140}, false, false, true},
        {"up to the target rather than to the other side", field, field, false, false, true},
    };
    auto overlaps = [](engine::Vec2 centre, engine::Vec2 size, engine::Rect r) {
        // They overlap when the centres are nearer than half the summed sizes on both axes.
        // Touching edges do not count.
        return std::abs(centre.x - r.center().x) < (size.x + r.w) / 2 && std::abs(centre.y - r.center().y) < (size.y + r.h) / 2;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const M::Aim aim = M::aimAt(k.target, k.clear, box, screen, k.preferAbove);
        // Larger y is higher, so a box above has its centre above the target's.
        EXPECT_EQ(aim.boxCentre.y > k.target.center().y, k.above);
        EXPECT_EQ(aim.mirrored, k.mirrored);
        EXPECT_FALSE(overlaps(aim.boxCentre, box, k.target));
        EXPECT_FALSE(overlaps(aim.boxCentre, box, k.clear));
        // Half the box with its extra 13 units: 576.5 by 101.5. The margin applies to this outer
        // size, not to the bare box.
        const engine::Vec2 outer = (box + engine::Vec2{13, 13}) * 0.5f;
        EXPECT_LE(std::abs(aim.boxCentre.x) + outer.x, screen.x / 2 - M::kScreenMargin + 0.01f);
        EXPECT_LE(std::abs(aim.boxCentre.y) + outer.y, screen.y / 2 - M::kScreenMargin + 0.01f);
        // The wing tip, mirrored, scaled and turned as the pointer is.
        const float r = aim.rotation * 3.14159265f / 180;
        // The mirroring comes first, in the picture's own frame, then the scale, and the turn
        // last. Turned before it is mirrored, the tip would end up rotated the opposite way.
        const engine::Vec2 v{(aim.mirrored ? -M::kTip.x : M::kTip.x) * M::kPointerScale, M::kTip.y * M::kPointerScale};
        const engine::Vec2 tip = aim.pointerCentre + engine::Vec2{v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
        const engine::Rect& t = k.target;
        EXPECT_TRUE(tip.x >= t.x - 1 && tip.x <= t.x + t.w + 1 && tip.y >= t.y - 1 && tip.y <= t.y + t.h + 1)
            << "tip at " << tip.x << ", " << tip.y;
    }
}

// Opens a question first and starts the hint under it. The hint has to count as running but stay
// invisible until the question closes, and then play its single pass.
TEST(TutorialDialogsTest, TheSwipeHintWaitsForAnOpenQuestionAndHidesAfterOnePass) {
    GameHarness game(GameHarness::Options().tutorial());
    ASSERT_TRUE(game.ok());
    game::TitleController& c = game.controller();
    game::TutorialSwipeModal& swipe = *c.tutorialSwipeModal;
    game.run(0.6f);
    c.tutorialMessageModal->Deactivate(true);
    c.messageModal->SetupMessage("exitGame");
    c.messageModal->Activate(true);
    // False is the leftward hint: `arrowLeft` shows and the paw's x drops below `kPawStartX`. True
    // is the rightward one that follows pages 10 and 12.
    swipe.swipeLeft = false;
    swipe.Activate();
    // Longer than the whole pass, which is over 1.8 s after the question closes. A hint that had
    // not waited would have ended by now.
    game.run(2);
    EXPECT_TRUE(swipe.Running());
    EXPECT_EQ(swipe.masterCanvas->alpha, 0) << "held by the question";
    c.messageModal->Deactivate(true);
    game.run(0.8f);
    EXPECT_GT(swipe.masterCanvas->alpha, 0);
    EXPECT_TRUE(swipe.arrowLeft->activeSelf());
    EXPECT_FALSE(swipe.arrowRight->activeSelf());
    EXPECT_LT(swipe.pawRect->rect().anchoredPosition.x, game::TutorialSwipeModal::kPawStartX) << "moving left";
    game.run(1);
    EXPECT_FALSE(swipe.Running());
    EXPECT_FALSE(swipe.mainCanvas->enabled()) << "hidden after one pass";
}

TEST(TutorialDialogsTest, BadTutorialStateStartsTheGameAndTheTutorialAgain) {
    test::LogCapture log;
    // Three values of different kinds: a word that is no boolean, a number and an empty string.
    // None of them may keep the game from starting or count as a finished tutorial.
    GameHarness game(GameHarness::Options().tutorial().settingsFile(R"({"tutorials":"yes","intro_tut_done":"2","cs_tut_done":""})"));
    ASSERT_TRUE(game.ok());
    game::TitleController& c = game.controller();
    EXPECT_TRUE(log.has("Tutorial setting tutorials has no meaning: \"yes\" - set to true"));
    EXPECT_TRUE(log.has("Tutorial setting intro_tut_done has no meaning"));
    EXPECT_TRUE(c.IntroTutorialRuns()) << "the tutorial button's start";
    game.run(2.6f);
    // A step the tutorial does not have (a value from outside): Next starts it again.
    c.tutorialStep = 57;
    pressNext(game);
    // One second after the restart the step is 2 already, though page 01 is still up. Two more
    // seconds bring its Next and must not move the step any further.
    game.run(1);
    EXPECT_TRUE(log.has("Tutorial Step: 57 does not exist"));
    EXPECT_EQ(c.tutorialStep, 2) << "page 01 again, then its Next after 2 s";
    EXPECT_TRUE(open(c.tutorialMessageModal.get()));
    EXPECT_EQ(c.tutorialMessageModal->contextKey, "01");
    game.run(2.1f);
    EXPECT_EQ(c.tutorialStep, 2);
    EXPECT_TRUE(shown(c.tutorialMessageModal->visibleNextButton()));
}

TEST(TutorialDialogsTest, TheReminderHasNoNextButClosesAndTheInfoDialogPages) {
    GameHarness game(GameHarness::Options().tutorial());
    ASSERT_TRUE(game.ok());
    game::TitleController& c = game.controller();
    game::TutorialMessageModal& page = *c.tutorialMessageModal;
    game.run(2.6f);
    page.Deactivate(true);
    c.tutorialStep = 20;
    // Marks the page as a reminder: neither Next is shown, it opens without the usual delay, and
    // closing it clears the flag and leaves the step alone.
    c.tutorialObjectiveModalOnly = true;
    page.SetupMessage("20b");
    // False would normally mean the delay and slide, so being open two steps later shows that a
    // reminder skips the wait.
    page.Activate(false);
    game.step(2);
    EXPECT_TRUE(open(&page)) << "a reminder opens at once";
    game.run(0.6f);
    EXPECT_FALSE(shown(*page.nextButton));
    EXPECT_FALSE(shown(*page.nextButtonAtBottomScreen));
    ASSERT_TRUE(game.click("game/screens/tutorialMessageModal/window/exitButton"));
    game.run(0.6f);
    EXPECT_FALSE(open(&page));
    EXPECT_FALSE(c.tutorialObjectiveModalOnly);
    EXPECT_EQ(c.tutorialStep, 20) << "a reminder moves nothing on";

    // Built by hand on the game's root, borrowing the context of a dialog that exists already; the
    // frame after it runs before the dialog is used.
    auto& info = game::TutorialInfoModal::Create(game.root(), c.messageModal->context);
    game.frame();
    info.SetupPages(1, 2);
    info.Activate(true);
    std::vector<std::string> answers;
    info.onAction.addListener([&](const std::string& a) { answers.push_back(a); });
    EXPECT_FALSE(info.cancelButton->interactable) << "no back on page 1";
    EXPECT_EQ(info.okButton->text->TemplateText(), "t(dialogue_screen.tutorial.next)");
    // The click event is invoked directly, so no pause between presses is needed and no time has
    // to run.
    info.okButton->onClick.invoke();
    EXPECT_EQ(info.step, 2);
    EXPECT_EQ(info.okButton->text->TemplateText(), "t(dialogue_screen.tutorial.ok)");
    EXPECT_EQ(info.counterText->TemplateText(), "2 / 2");
    info.cancelButton->onClick.invoke();
    EXPECT_EQ(info.step, 1);
    info.okButton->onClick.invoke();
    info.okButton->onClick.invoke();
    // A missing value is read as true here, so only a dialog that was really closed passes.
    EXPECT_FALSE(info.Activated.value_or(true)) << "OK on the last page closes";
    // Every press is reported, page turns included: next, back, next, and the OK that closes.
    EXPECT_EQ(answers, (std::vector<std::string>{"ok", "cancel", "ok", "ok"}));
}

} // namespace

namespace {

// A rectangle by its two extreme corners, in screen pixels. `min` must not exceed `max` on either
// axis; `onScreen` sees to that.
struct Box {
    engine::Vec2 min, max;
    bool within(const Box& outer) const {
        // Half a pixel of tolerance on each side, for edges that meet exactly but differ by
        // rounding.
        constexpr float kSlack = 0.5f;
        return min.x >= outer.min.x - kSlack && min.y >= outer.min.y - kSlack && max.x <= outer.max.x + kSlack &&
               max.y <= outer.max.y + kSlack;
    }
};

// A node's rectangle on the screen, in pixels.
Box onScreen(const engine::Node& node) {
    const engine::Rect r = node.rect().rect;
    const engine::Vec2 a = node.world().apply({r.x, r.y}), b = node.world().apply({r.x + r.w, r.y + r.h});
    // The transform may flip an axis and swap the corners, so they are sorted again. Two opposite
    // corners are enough as long as the node is not turned.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// Every page the tutorial shows (01 to 33, and the reminders 20a and 20b) as the reader sees it at
// each window shape, with a shot of each and, for a page that scrolls, one of its end: the window
// and the Next on the screen, a long page's Next reached inside its view once read to the end, the
// picture pages' captions within their row.
struct PageShot {
    // The window's size in pixels and the language the pages are shown in.
    int w, h;
    const char* language;
};

class TutorialPagesTest : public ::testing::TestWithParam<PageShot> {};

TEST_P(TutorialPagesTest, ScreenshotsOfEveryPage) {
    {
        const PageShot s = GetParam();
        GameHarness game(GameHarness::Options().tutorial().size(s.w, s.h).language(s.language));
        ASSERT_TRUE(game.ok());
        game::TitleController& c = game.controller();
        game::TutorialMessageModal& page = *c.tutorialMessageModal;
        const std::string suffix = std::string("-") + s.language + "-" + std::to_string(s.w) + "x" + std::to_string(s.h);
        const Box screen{{0, 0}, {float(s.w), float(s.h)}};
        const engine::Node& window = *game.find("game/screens/tutorialMessageModal/window");
        // The scrolled content's parent is the part in sight. What lies outside it has been
        // scrolled away, even if it is inside the window.
        const engine::Node& view = *page.contentScrollRect->parent();
        game.run(2.8f); // page 01 with its Next and the callout at it
        for (int step = 1; step <= 33; ++step) {
            const std::string key = twoDigits(step);
            SCOPED_TRACE(key + suffix);
            // Page 01's Next leads on as the reader meets it; its callout fades out on page 03.
            if (step == 3) {
                // Page 03 is reached by a real press, because leaving by Next is what closes
                // callout 02; opened directly, the callout could stay over the pages that follow.
                game.tap(page.visibleNextButton().node());
                game.run(0.6f);
            } else if (step > 1) {
                openPage(game, step);
            }
            game.step(3);
            EXPECT_EQ(page.contextKey, key);
            EXPECT_TRUE(onScreen(window).within(screen));
            // Fetched anew for each page, after its layout, since the text's length decides which
            // of the two buttons it is.
            game::TextButton& next = page.visibleNextButton();
            EXPECT_TRUE(shown(next));
            EXPECT_FALSE(game.screenshot("tutorial-page-" + key + suffix).empty());
            for (const engine::Node* picture : {page.picture02Parent.get(), page.picture03Parent.get(), page.picture04Parent.get()}) {
                // Text pages have none of the three rows active, so for them this loop checks
                // nothing.
                if (!picture->activeSelf()) continue;
                auto& caption = *picture->find("caption")->getComponent<game::TeskText>();
                EXPECT_LE(caption.preferredHeight(), caption.node().rect().rect.h + 1) << "the caption fits its row";
                EXPECT_TRUE(onScreen(*picture->find("picture")).within(onScreen(view)));
            }
            if (page.contentOverflows()) {
                // A long page's Next moves with the text and is checked against the view after
                // scrolling. A short page's Next stands still and only has to be inside the
                // window.
                page.mainScrollRect->setNormalizedPosition(0);
                game.step(3);
                EXPECT_TRUE(next.IsInteractable()) << "read to its end";
                EXPECT_TRUE(onScreen(next.node()).within(onScreen(view))) << "the inner Next in sight at the end";
                EXPECT_FALSE(game.screenshot("tutorial-page-" + key + "-end" + suffix).empty());
            } else {
                EXPECT_TRUE(onScreen(next.node()).within(onScreen(window)));
                EXPECT_TRUE(next.IsInteractable());
            }
        }
        // A page longer than any of today's: its Next at the end of the text, in sight once scrolled there.
        c.tutorialStep = 6;
        page.SetupMessage("06");
        const std::string text = page.messageText->TemplateText();
        // Twice the text of page 06 has to overflow at every one of the shapes.
        page.messageText->SetAll(text + text, std::nullopt);
        game.step(3);
        EXPECT_TRUE(page.contentOverflows());
        EXPECT_FALSE(game.screenshot("tutorial-page-long" + suffix).empty());
        page.mainScrollRect->setNormalizedPosition(0);
        game.step(3);
        EXPECT_TRUE(onScreen(page.nextButton->node()).within(onScreen(view)));
        EXPECT_FALSE(game.screenshot("tutorial-page-long-end" + suffix).empty());
        // The reminders the screens' tutorial buttons open: a close button, no Next.
        c.tutorialStep = 20;
        // Set before the pages are set up, since a reminder shows a close button where the other
        // pages have Next.
        c.tutorialObjectiveModalOnly = true;
        for (const char* key : {"20a", "20b"}) {
            SCOPED_TRACE(key + suffix);
            page.SetupMessage(key);
            page.Activate(true);
            game.step(3);
            EXPECT_TRUE(onScreen(page.exitButton->node()).within(screen));
            EXPECT_FALSE(game.screenshot(std::string("tutorial-page-") + key + suffix).empty());
        }
    }
}

// One shape a test, so that they run side by side.
INSTANTIATE_TEST_SUITE_P(Shapes, TutorialPagesTest,
                         ::testing::Values(PageShot{1920, 1080, "en"}, PageShot{1920, 1080, "hu"}, PageShot{2340, 1080, "en"},
                                           PageShot{2340, 1080, "hu"}, PageShot{1440, 1080, "en"}),
                         [](const auto& info) { return std::string(info.param.language) + std::to_string(info.param.w); });

// The window shapes a callout must hold at (16:9, a phone's 19.5:9 and a tablet's 4:3), each in
// the language its screens are laid out in.
struct Shape {
    // The window's size in pixels, and the language the tutorial is played in.
    int w, h;
    const char* language;
};

class TutorialCalloutTest : public ::testing::TestWithParam<Shape> {};

float distanceTo(const Box& b, engine::Vec2 p) {
    // On each axis at most one of the two differences is positive, and inside the box neither is,
    // so the distance there is 0. For a box from 0 to 10 and the point 13, 14 the gaps are 3 and 4
    // and the distance 5.
    const float dx = std::max({b.min.x - p.x, 0.f, p.x - b.max.x}), dy = std::max({b.min.y - p.y, 0.f, p.y - b.max.y});
    return std::sqrt(dx * dx + dy * dy);
}

float overlapArea(const Box& a, const Box& b) {
    // Each side is held at 0 before multiplying. Without that, boxes apart on both axes would give
    // two negative numbers and a positive area.
    return std::max(0.f, std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x)) *
           std::max(0.f, std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y));
}

bool within(const engine::Node* node, const engine::Node& ancestor) {
    // Starts at the node itself, so a node is within itself; a null node is within nothing.
    for (; node; node = node->parent()) {
        if (node == &ancestor) return true;
    }
    return false;
}

// The intro tutorial played by keyboard alone: every callout gives its control the focus, so Enter
// does the step (only the swipe back to the feed is the arrow key, and the open profile, codex
// and post close by Escape). At each callout, in each language: the box on screen and off its
// control, the chicken's tip at the control, the focus on it; a screenshot of each.
TEST_P(TutorialCalloutTest, EveryCalloutSitsBesideItsControlWhichTakesTheKeyboardInEachLanguage) {
    const Shape shape = GetParam();
    GameHarness game(GameHarness::Options().tutorial().size(shape.w, shape.h).language(shape.language));
    ASSERT_TRUE(game.ok());
    game::TitleController& c = game.controller();
    game::TutorialInstructionModal& callout = *c.tutorialInstructionModal;
    game::TutorialMessageModal& page = *c.tutorialMessageModal;
    engine::Input& input = game.app().input();
    const std::string size = std::to_string(shape.w) + "x" + std::to_string(shape.h);
    // The tutorial runs on in this language. The others are only switched in while a callout
    // stands open.
    const std::string played = shape.language;
    // Every callout the tutorial shows; all but the swipe back to the feed name a control.
    const std::vector<std::string> expected{"02", "08", "09", "11", "13", "15", "16", "17", "18", "19",
                                            "21", "22", "24", "25", "27", "29", "31", "32", "34"};
    std::vector<std::string> seen;

    // What has to hold for the open callout, whichever language it is in. An `ASSERT` that fails
    // in here leaves the lambda, not the test.
    auto check = [&](const std::string& key, const std::string& language) {
        SCOPED_TRACE(size + " " + language + " " + key);
        const int n = std::stoi(key);
        const Box box = onScreen(*callout.bg);
        EXPECT_TRUE(box.within({{0, 0}, {float(shape.w), float(shape.h)}})) << "on screen";
        EXPECT_LE(callout.messageText->preferredHeight(), callout.messageText->node().rect().rect.h + 1) << "the text fits its box";
        // An anchor of 1 hangs the box from the top of the screen, 0.5 from its middle; the step's
        // number decides which.
        EXPECT_EQ(callout.bg->rect().anchorMin.y, game::TutorialInstructionModal::HangsFromTop(n) ? 1.f : 0.5f);
        if (key == "22") {
            EXPECT_FALSE(callout.target) << "a swipe names no control";
            return;
        }
        ASSERT_TRUE(callout.target);
        const Box target = onScreen(*callout.target);
        EXPECT_LE(overlapArea(box, target), 1) << "the box covers its control";
        EXPECT_LE(distanceTo(target, callout.pointerTip()), 30) << "the chicken points at its control";
        ASSERT_NE(input.focusedStop(), nullptr);
        // The focus may be on a control inside the target, so its parents are searched too.
        EXPECT_TRUE(within(&input.focusedStop()->node(), *callout.target)) << "its control has the keyboard focus";
    };
    // The callout in each language over the screens as they are; the one played last, and shot.
    auto inEachLanguage = [&](const std::string& key) {
        // The played language comes last, so that the screenshot and the steps after it have its
        // texts again.
        for (const std::string language : {"en", "cz", "sk", "hu"}) {
            if (language == played) continue;
            switchLanguage(game, language);
            // Set up again after each switch: a new text can change the box's height, and with it
            // the place of box and pointer.
            callout.SetupMessage(key);
            game.step(3);
            check(key, language);
        }
        switchLanguage(game, played);
        callout.SetupMessage(key);
        game.run(0.6f);
        check(key, played);
        EXPECT_FALSE(game.screenshot("tutorial-callout-" + key + "-" + played + "-" + size).empty());
    };
    auto readToTheEnd = [&] {
        page.mainScrollRect->setNormalizedPosition(0);
        game.step(2);
    };
    // What the player does at each callout, by keyboard.
    auto act = [&](const std::string& key) {
        if (key == "08" || key == "09") {
            // Return opens what the callout points at and Escape closes it again, after a wait
            // that lets it open fully. A second Return would act on the opened view instead.
            ASSERT_TRUE(game.play("key Return\nwait 1.5\nkey Escape"));
        } else if (key == "16") {
            ASSERT_TRUE(game.play("type Fear\nkey Return"));
        } else if (key == "19") {
            // The value field opens the list, which shows the way itself: the keyboard starts on the
            // value the tutorial asks for, and Enter picks it.
            ASSERT_TRUE(game.play("key Return\nwait 0.6"));
            // The callout has to be gone by now, because the list gives the focus to the right
            // value itself.
            EXPECT_FALSE(callout.activated);
            const auto& rows = c.nodeDescriptionAndValueSelectionModal->dropdownValuesPanel->rowButtons;
            // The row differs by language, so it is asked for instead of fixed.
            const auto right = static_cast<size_t>(game::CodingScreen::tutorialValueIndex(played));
            ASSERT_NE(input.focusedStop(), nullptr);
            EXPECT_EQ(&input.focusedStop()->node(), &rows[right]->node());
            ASSERT_TRUE(game.key("Return"));
        } else if (key == "22") {
            ASSERT_TRUE(game.key("Right"));
        } else if (key == "27" || key == "32") {
            ASSERT_TRUE(game.play("key Return\nwait 0.8\nkey Escape"));
        } else {
            ASSERT_TRUE(game.key("Return"));
        }
    };

    game.run(2.6f);
    // One round is one frame or one handled event, and the bound of 14400 rounds ends the test if
    // the tutorial gets stuck.
    for (int frame = 0; frame < 60 * 240 && seen.size() < expected.size(); ++frame) {
        // Handles a callout once, when it is fully faded in: the last key seen keeps it from being
        // taken again while it stays open.
        if (callout.activated && callout.cg->alpha >= 1 && (seen.empty() || seen.back() != callout.contextKey)) {
            const std::string key = callout.contextKey;
            seen.push_back(key);
            inEachLanguage(key);
            if (key == "34") {
                // Tabbing away leaves the callout on the step's control.
                engine::Node* control = callout.target.get();
                ASSERT_TRUE(game.key("Tab"));
                game.step(2);
                // The focus has left the control, but the callout must not follow it: target and
                // pointer stay with the step.
                EXPECT_FALSE(within(&input.focusedStop()->node(), *control));
                EXPECT_EQ(callout.target.get(), control);
                EXPECT_LE(distanceTo(onScreen(*control), callout.pointerTip()), 30);
                break;
            }
            act(key);
            // A fatal failure inside `act` returns from that lambda only, so the test has to be
            // ended here.
            if (HasFatalFailure()) return;
            continue;
        }
        // A warning stands in the way of the next step. It is confirmed once its transition is
        // over, not while it is still moving.
        if (c.warningModal->Activated == true && !c.warningModal->inTransition()) {
            ASSERT_TRUE(game.key("Return"));
            continue;
        }
        // Page 01 is left out because callout 02 points at its Next and `act` presses it. With a
        // callout open Return belongs to that control, so a page is turned only when none is.
        if (page.Activated == true && !page.inTransition() && page.contextKey != "01" && !callout.activated) {
            readToTheEnd();
            // If Next is not ready yet, control falls through to the single frame below and the
            // page is tried again on the next round.
            if (page.visibleNextButton().IsInteractable()) {
                ASSERT_TRUE(game.key("Return"));
                game.run(0.6f);
                continue;
            }
        }
        game.frame();
    }
    // Compares order as well as content: a callout that is skipped, repeated or out of turn fails
    // here.
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(c.tutorialStep, 34) << "played to its end by keyboard";
}

INSTANTIATE_TEST_SUITE_P(Shapes, TutorialCalloutTest,
                         ::testing::Values(Shape{1920, 1080, "en"}, Shape{1920, 1080, "hu"}, Shape{2340, 1080, "en"}, Shape{2340, 1080, "hu"},
                                           Shape{1440, 1080, "en"}),
                         [](const auto& info) {
                             // Test names must be unique and made of letters, digits or
                             // underscores; this gives names like "en1920x1080".
                             return std::string(info.param.language) + std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

} // namespace
