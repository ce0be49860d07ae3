#include "game/core/SceneLevelView.hpp"

#include "game/core/TitleController.hpp"
#include "game/dialogs/WarningModal.hpp"
#include "game/laptop/LaptopScreen.hpp"

namespace game {

// --- Hugo's room: the room screen's calls (skipped until it is part of the game)
RoomLayers& SceneLevelView::roomLayers() { return room_; }
void SceneLevelView::ActivateRoom(bool, bool) {}
void SceneLevelView::setDaysLeft(int) {}
void SceneLevelView::showScoreDebug(const scoreData&, const std::string&) {}
void SceneLevelView::hideChicken() {}

// --- Hugo's laptop
void SceneLevelView::CreateLaptopMessage(int messageOrderOfAppearance, int blogID) {
    if (LaptopScreen* laptop = controller_.laptopScreen.get()) laptop->CreateLaptopMessage(messageOrderOfAppearance, blogID);
}

// --- Dialogs
void SceneLevelView::showWarning(const std::string& key) {
    if (WarningModal* warning = controller_.warningModal.get()) {
        warning->SetupMessage(key);
        warning->Activate(false);
    }
}
void SceneLevelView::showGameOver(bool, const std::string&) {}

// --- Tutorial
void SceneLevelView::closeTutorialInstruction() {}
void SceneLevelView::showTutorialMessage(const std::string&) {}

// --- Analytics: no service in this build.
void SceneLevelView::TrackTimerEvent(const std::string&, const std::string&, const EventParameters&) {}

} // namespace game
