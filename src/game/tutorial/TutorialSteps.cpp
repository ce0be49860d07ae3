// The intro tutorial's step machine on the controller: what Next does at each step, the callouts
// that follow a step, starting the tutorial from a new game or the title, and leaving it.
#include "engine/motion/Tweens.hpp"
#include "engine/platform/Log.hpp"
#include "engine/scene/Group.hpp"
#include "game/audio/Music.hpp"
#include "game/core/LevelView.hpp"
#include "game/core/TitleController.hpp"
#include "game/dialogs/WarningModal.hpp"
#include "game/services/AnalyticsController.hpp"
#include "game/title/TitleScreen.hpp"
#include "game/tutorial/TutorialInstructionModal.hpp"
#include "game/tutorial/TutorialMessageModal.hpp"
#include "game/tutorial/TutorialScreens.hpp"
#include "game/tutorial/TutorialSwipeModal.hpp"
#include "game/ui/TextButton.hpp"

#include <array>
#include <cstdio>

namespace game {
namespace {

using engine::Log;

std::string twoDigits(int step) {
    // Page and callout keys have two digits: 3 gives "03", the first picture page. The buffer has
    // room for the longest int, 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%02d", step);
    return text;
}

// Steps whose Next closes the page and runs a case of the switch below. A number added here
// without a case would close the page, wait and move the step on with nothing shown.
constexpr std::array kStepsWithAction{7, 10, 12, 14, 20, 23, 26, 28, 30, 33};

bool hasAction(int step) {
    for (int s : kStepsWithAction) {
        if (s == step) return true;
    }
    return false;
}

constexpr float kActionWait = TutorialMessageModal::TutorialHighlightDelay;
constexpr float kCommentWarningWait = 4;

} // namespace

void TitleController::TutorialInstructionHandle(float delay) {
    tutorialInstruction_ = startRoutine(TutorialStepInstructionWithDelay(delay));
}

// The action goes first. On a page without one it moves tutorialStep on before any wait, so the
// instruction routine meets the new number: Next at step 2 makes it 3, and case 3 puts callout 02
// away. On a step with an action the number changes only after a wait, so the instruction routine
// still finds 7, say, and does nothing.
void TitleController::TutorialPageNext() {
    tutorialAction_ = startRoutine(TutorialStepActionWithDelay());
    TutorialInstructionHandle(0);
}

// Carries out one press of Next. Without an action the open page just changes its content; with
// one the page closes, the step's case plays, and the step moves on last.
engine::Routine TitleController::TutorialStepActionWithDelay() {
    TutorialMessageModal* page = tutorialMessageModal.get();
    TutorialInstructionModal* callout = tutorialInstructionModal.get();
    TutorialScreens* screens = tutorialScreens;
    auto instruction = [callout](const char* key) {
        if (callout) callout->SetupMessage(key);
    };
    auto swipeHint = [this](bool swipeLeft) {
        if (TutorialSwipeModal* swipe = tutorialSwipeModal.get()) {
            swipe->swipeLeft = swipeLeft;
            swipe->Activate();
        }
    };
    if (!TutorialStepKnown(tutorialStep)) {
        // A step the tutorial does not have: it starts again rather than leave every control gated.
        Log::errorf("Tutorial Step: ", tutorialStep, " does not exist - the tutorial starts again from its first page");
        // Set back before the page is filled, since the routines SetupMessage starts read it: at
        // step 1 afterLayout leaves both Nexts hidden, and case 1 of the instruction routine
        // reveals one after 2 seconds.
        tutorialStep = 1;
        if (page) {
            page->SetupMessage("01");
            page->Activate(false);
        }
        co_return;
    }
    // Copied because waits follow: the case chosen and the number written at the end both come
    // from the step that was pressed, even if tutorialStep changes meanwhile.
    const int step = tutorialStep;
    if (!hasAction(step)) {
        tutorialStep = step + 1;
        Log::info("Tutorial Step: " + twoDigits(tutorialStep));
        if (page) page->SetupMessage(twoDigits(tutorialStep));
        co_return;
    }
    if (page) page->Deactivate(false);
    co_await engine::wait(kActionWait);
    switch (step) {
    case 7:
        if (screens) screens->showGlow(RoomGlow::Profile, true);
        co_await engine::wait(kActionWait);
        instruction("08");
        break;
    case 10:
        if (screens) screens->showGlow(RoomGlow::MessageScreen, true);
        instruction("11");
        co_await engine::wait(kActionWait);
        // Asked after the wait, because the player may have pressed a room button by then and
        // needs no swipe hint.
        if (!screens || !screens->roomHandlesClick()) swipeHint(true);
        break;
    case 12:
        instruction("13");
        co_await engine::wait(kActionWait);
        swipeHint(true);
        break;
    case 14:
        co_await engine::wait(kActionWait);
        if (screens) {
            screens->highlight(CodingHighlight::NewFilter, true);
            screens->showFilterTab();
        }
        instruction("15");
        break;
    case 20:
        instruction("21");
        if (screens) {
            // Callout 21 points at the save button, so the filter is made complete in the same
            // step that lights that button.
            screens->prepareFirstFilter();
            screens->highlight(CodingHighlight::Save, true);
        }
        break;
    case 23:
        instruction("24");
        if (screens) screens->highlightNewestFilterEntry();
        break;
    case 26:
        instruction("27");
        break;
    case 28:
        instruction("29");
        if (screens) screens->highlightLoadButtonAfterFilter();
        break;
    case 30:
        // Comes on top of the wait before the switch, so the warning appears about 4.5 seconds
        // after Next.
        co_await engine::wait(kCommentWarningWait);
        if (Music* m = music.get()) m->PlayEffect(2, 1);
        if (WarningModal* warning = warningModal.get()) {
            warning->SetupMessage("w_01");
            warning->Activate(false);
        }
        // Set even when there is no warning dialog to show.
        warning1stCommentDone = true;
        break;
    case 33:
        if (screens) screens->hideFeedInputBlocker();
        // Set before the title's buttons are refreshed and the settings written, so that both work
        // with the finished state.
        NewSettings["intro_tut_done"] = "true";
        if (AnalyticsController* analytics = analyticsController.get()) {
            // The timer's name must match the one StartIntroTutorialIfRunning starts.
            analytics->TrackTimerEvent("tutorial_quit", AnalyticsController::EventNames::TUTORIAL_DONE);
        }
        if (TitleScreen* title = titleScreen.get()) title->RefreshButtons();
        WriteGameSettings();
        if (screens) screens->finishOnScreens();
        instruction("34");
        if (screens) screens->showGlow(RoomGlow::MessageScreen, true);
        if (NewSettings["music"] == "true") {
            if (Music* m = music.get()) m->SwapTrack(2);
        }
        break;
    }
    // Written only once the case's waits are over: after Next at step 30, tutorialStep stays 30
    // for the whole 4.5 seconds and then becomes 31.
    tutorialStep = step + 1;
    Log::info("Tutorial Step: " + twoDigits(tutorialStep));
}

engine::Routine TitleController::TutorialStepInstructionWithDelay(float delay) {
    Log::infof("Tutorial Instruction Modal - tutorial step: ", tutorialStep, " delay: ", delay);
    TutorialInstructionModal* callout = tutorialInstructionModal.get();
    // Hidden before the wait, so the pointer does not linger over the first picture page until the
    // callout closes.
    if (tutorialStep == 3 && callout) callout->chickenPointer->setActive(false);
    co_await engine::wait(delay);
    Log::info("Tutorial Instruction Modal - DELAY WAITING DONE");
    // The dialogs may have gone with the scene while waiting.
    callout = tutorialInstructionModal.get();
    TutorialMessageModal* page = tutorialMessageModal.get();
    // Called after the callout is set up, so the key comes from the step before it moves on: 25
    // shows "25" and leaves 26.
    auto advance = [this] {
        ++tutorialStep;
        Log::infof("Tutorial Instruction Modal - tutorial step: ", tutorialStep);
    };
    auto instruction = [callout](const std::string& key) {
        if (callout) callout->SetupMessage(key);
    };
    switch (tutorialStep) {
    case 1: {
        if (page) {
            TextButton& next = page->revealNext();
            // An existing group is reused, so a tutorial that starts again does not add a second
            // one to the same button.
            engine::Group& group = next.node().getComponent<engine::Group>() ? *next.node().getComponent<engine::Group>()
                                                                               : next.node().addComponent<engine::Group>();
            group.alpha = 0;
            engine::tween::fade(group, 1, 0.5f);
        }
        // As long as the fade, so callout 02 points at a Next that is fully visible; the step
        // becomes 2 only then.
        co_await engine::wait(0.5f);
        instruction("02");
        advance();
        break;
    }
    case 3:
        if (callout) {
            // Parent first, then position, because an anchored position is measured against the
            // parent. Step 3 is a page, so there is no advance here: its own Next moves it on.
            callout->chickenPointer->setParent(callout->bg.get());
            callout->chickenPointer->rect().anchoredPosition = callout->chickenPointerStartPosition;
            callout->Deactivate(false);
        }
        break;
    case 9:
        if (tutorialScreens) tutorialScreens->showGlow(RoomGlow::Codex, true);
        // Has its own case for the glow and for the leading zero, which std::to_string in the
        // shared case below would not give.
        instruction("09");
        advance();
        break;
    case 16:
        instruction("16");
        if (tutorialScreens) tutorialScreens->highlight(CodingHighlight::NameField, true);
        advance();
        break;
    case 17:
    case 18:
    case 19:
    case 22:
    case 25:
        instruction(std::to_string(tutorialStep));
        advance();
        break;
    // Pages and steps with an action end here unchanged, which TutorialPageNext relies on when it
    // starts this routine at each press.
    default:
        break;
    }
}

void TitleController::StartIntroTutorialIfRunning() {
    if (!IntroTutorialRuns()) return;
    if (AnalyticsController* analytics = analyticsController.get()) {
        analytics->StartTimer("tutorial_quit");
        analytics->TrackEvent(AnalyticsController::EventNames::TUTORIAL_START);
    }
    if (TutorialMessageModal* page = tutorialMessageModal.get()) {
        page->SetupMessage("01");
        page->Activate(false);
    }
}

void TitleController::StartTutorialFromTitle() {
    // Read before the next line overwrites it. QuitIntroTutorial uses the flag to put the finished
    // mark back, so a replay left half way does not cost the player that mark.
    if (NewSettings["intro_tut_done"] == "true") IntroTutorialAlreadyCompletedBeforeHelper = true;
    NewSettings["intro_tut_done"] = "false";
    NewSettings["tutorials"] = "true";
    level = 1;
    Log::info("Tutorial: started from the title screen");
}

void TitleController::QuitIntroTutorial() {
    if (TutorialInstructionModal* callout = tutorialInstructionModal.get()) callout->Deactivate(false);
    if (TutorialMessageModal* page = tutorialMessageModal.get()) page->Deactivate(false);
    // The warning may never have been opened, and an unset state counts as closed, so only one
    // that is showing is put away.
    if (WarningModal* warning = warningModal.get(); warning && warning->Activated.value_or(false)) warning->Deactivate(false);
    if (tutorialScreens) tutorialScreens->clearOnScreens();
    // Changes the settings in memory only; nothing is written here.
    if (IntroTutorialAlreadyCompletedBeforeHelper) NewSettings["intro_tut_done"] = "true";
    Log::infof("Tutorial: left at step ", tutorialStep);
}

void TitleController::CheckTutorialSettings() {
    struct Key {
        const char* name;
        const char* fallback;
    };
    static constexpr Key keys[] = {{"tutorials", "true"},     {"intro_tut_done", "false"}, {"cs_tut_done", "false"},
                                   {"mf_tut_done", "false"}, {"lh_tut_done", "false"},    {"ls_tut_done", "false"}};
    for (const Key& key : keys) {
        // A reference, so the repair below lands in the settings themselves. The match is exact:
        // "True" or "1" is replaced as well. The fallbacks keep tutorials on and the done marks
        // off, so a damaged value repeats a tutorial rather than hiding it.
        std::string& value = NewSettings[key.name];
        if (value == "true" || value == "false") continue;
        Log::errorf("Tutorial setting ", key.name, " has no meaning: \"", value, "\" - set to ", key.fallback);
        value = key.fallback;
    }
    // Its week is saved from its first round on, its step never: a game ended or killed in it
    // offers it again from page 01.
    if (IntroTutorialRuns() && SaveLoads()) Log::info("Tutorial: left half way last time - it starts again from its first page");
}

} // namespace game
