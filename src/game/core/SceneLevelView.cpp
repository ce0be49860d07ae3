/*
 * Passes the level's requests on to whichever screens and dialogs the controller currently
 * references. The references are looked up afresh on each call and no pointer is kept, so a screen
 * may be built or dropped between two calls. Where the target is absent, the call ends without a
 * log line or a result, so a caller can't tell that nothing was shown. Dialogs get their content
 * first and are activated second.
 */
#include "game/core/SceneLevelView.hpp"

#include "game/core/TitleController.hpp"
#include "game/dialogs/WarningModal.hpp"
#include "game/laptop/LaptopScreen.hpp"
#include "game/levels/GameOverModal.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/services/AnalyticsController.hpp"
#include "game/tutorial/TutorialInstructionModal.hpp"
#include "game/tutorial/TutorialMessageModal.hpp"
#include "game/tutorial/TutorialSwipeModal.hpp"

namespace game {

// --- Hugo's room
RoomLayers& SceneLevelView::roomLayers() {
    // The returned reference is either the screen's own layers or room_, which are two separate
    // objects. Nothing here copies room_ into a room screen built later, so a caller that holds on
    // to the reference across that moment would keep changing the fallback.
    LittleHumanScreen* room = controller_.littleHumanScreen.get();
    return room ? room->roomLayers : room_;
}
void SceneLevelView::ActivateRoom(bool instant, bool swipeLeft) {
    if (auto* room = controller_.littleHumanScreen.get()) room->Activate(instant, swipeLeft);
}
void SceneLevelView::setDaysLeft(int days) {
    if (auto* room = controller_.littleHumanScreen.get()) room->setDaysLeft(days);
}
void SceneLevelView::showScoreDebug(const scoreData& score, const std::string& trigger) {
    if (auto* room = controller_.littleHumanScreen.get()) room->showScoreDebug(score, trigger);
}
void SceneLevelView::hideChicken() {
    if (auto* room = controller_.littleHumanScreen.get()) room->hideChicken();
}

// --- Hugo's laptop
void SceneLevelView::CreateLaptopMessage(int messageOrderOfAppearance, int blogID) {
    if (LaptopScreen* laptop = controller_.laptopScreen.get()) laptop->CreateLaptopMessage(messageOrderOfAppearance, blogID);
}

// --- Dialogs
void SceneLevelView::showWarning(const std::string& key) {
    if (WarningModal* warning = controller_.warningModal.get()) {
        // The key goes in before Activate, so that the dialog already has the new message when it
        // opens.
        warning->SetupMessage(key);
        warning->Activate(false);
    }
}
void SceneLevelView::showGameOver(bool win, const std::string& endingKey) {
    // Both branches name a Ref member, and only the chosen one is tested: with win true and no
    // gameOverModalWin, nothing opens, and the fail dialog is not used in its place.
    if (auto* modal = (win ? controller_.gameOverModalWin : controller_.gameOverModalFail).get()) {
        modal->SetupMessage(endingKey);
        modal->Activate(false);
    }
}

// --- Tutorial
void SceneLevelView::closeTutorialInstruction() {
    if (auto* callout = controller_.tutorialInstructionModal.get()) callout->Deactivate(false);
}
void SceneLevelView::showTutorialMessage(const std::string& key) {
    if (auto* page = controller_.tutorialMessageModal.get()) {
        page->SetupMessage(key);
        page->Activate(false);
    }
}
void SceneLevelView::showTutorialInstruction(const std::string& key) {
    // Unlike the tutorial page above, the callout gets only SetupMessage from here and no
    // Activate.
    if (auto* callout = controller_.tutorialInstructionModal.get()) callout->SetupMessage(key);
}
// The delay is handled by the controller and not by a screen, so there is no reference to test
// here.
void SceneLevelView::requestTutorialInstruction(float delay) { controller_.TutorialInstructionHandle(delay); }
void SceneLevelView::playSwipeHint(bool swipeLeft) {
    if (auto* swipe = controller_.tutorialSwipeModal.get()) {
        // Activate takes no direction, so the field has to be set before it; in the other order
        // the hint would start with the direction of the previous call.
        swipe->swipeLeft = swipeLeft;
        swipe->Activate();
    }
}

// --- Analytics
void SceneLevelView::TrackTimerEvent(const std::string& timer, const std::string& eventName,
                                     const EventParameters& parameters) {
    if (auto* analytics = controller_.analyticsController.get()) analytics->TrackTimerEvent(timer, eventName, parameters);
}

} // namespace game
