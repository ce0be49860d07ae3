// The controller's side of a swipe: what the screens and dialogs report, the rules, the hand-over.
// A screen that joins the game reports its part in situationOf and takes its hand-over in handOver.
#include "engine/platform/Log.hpp"
#include "game/core/SwipeRules.hpp"
#include "game/core/TitleController.hpp"

namespace game {
namespace {

bool settingIs(const TitleController& c, const char* key, const char* value) {
    auto it = c.NewSettings.find(key);
    return it != c.NewSettings.end() && it->second == value;
}

SwipeSituation situationOf(const TitleController& c) {
    SwipeSituation s;
    s.gameOverSwipeBlock = c.gameOverSwipeBlock;
    s.tutorialStep = c.tutorialStep;
    bool tutorials = settingIs(c, "tutorials", "true");
    s.codingTutorialRuns = tutorials && settingIs(c, "cs_tut_done", "false");
    s.feedTutorialRuns = tutorials && settingIs(c, "mf_tut_done", "false");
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
    if (decision.outcome == SwipeDecision::Outcome::Carried) handOver(*this, situation.active, decision.swipeLeft);
    if (decision.closesTutorialPointer) closeTutorialPointer(*this);
}

} // namespace game
