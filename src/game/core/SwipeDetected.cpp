// The controller's side of a swipe: what the screens and dialogs report, the rules, the hand-over.
// A screen that joins the game reports its part in situationOf and takes its hand-over in handOver.
#include "engine/platform/Log.hpp"
#include "game/core/SwipeRules.hpp"
#include "game/core/TitleController.hpp"
#include "game/dialogs/MessageConfirmModal.hpp"
#include "game/dialogs/WarningModal.hpp"

namespace game {
namespace {

bool settingIs(const TitleController& c, const char* key, const char* value) {
    auto it = c.NewSettings.find(key);
    return it != c.NewSettings.end() && it->second == value;
}

bool isOpen(const Modal* modal) { return modal && modal->Activated.value_or(false); }

SwipeSituation situationOf(const TitleController& c) {
    SwipeSituation s;
    s.gameOverSwipeBlock = c.gameOverSwipeBlock;
    s.tutorialStep = c.tutorialStep;
    bool tutorials = settingIs(c, "tutorials", "true");
    s.codingTutorialRuns = tutorials && settingIs(c, "cs_tut_done", "false");
    s.feedTutorialRuns = tutorials && settingIs(c, "mf_tut_done", "false");
    s.blockingModalOpen = isOpen(c.warningModal.get());
    s.confirmOpen = isOpen(c.messageModal.get());
    return s;
}

void handOver(TitleController&, GameScreen, bool) {}

void closeTutorialPointer(TitleController&) {}

} // namespace

void TitleController::SwipeDetected(engine::Vec2 delta) {
    const SwipeSituation situation = situationOf(*this);
    const SwipeDecision decision = DecideSwipe(situation, delta);
    swipeLeftDetected = decision.swipeLeft;
    engine::Log::info(decision.log);
    if (decision.outcome == SwipeDecision::Outcome::AskUnsaved) {
        if (MessageConfirmModal* confirm = messageModal.get()) {
            confirm->SetupMessage("unsavedChangesSwipe");
            confirm->Activate(false);
        }
    }
    if (decision.outcome == SwipeDecision::Outcome::Carried) handOver(*this, situation.active, decision.swipeLeft);
    if (decision.closesTutorialPointer) closeTutorialPointer(*this);
}

} // namespace game
