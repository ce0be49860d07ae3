/*
 * Turns a snapshot of the game and a finger movement into a verdict, without touching a screen.
 * The tests run from general to particular: first the shape of the swipe and the states that hold
 * it on any screen, then the rules of the active screen, then unsaved changes. Their order
 * matters, since the first match also picks the log text. A swipe that passes them all is carried.
 */
#include "game/core/SwipeRules.hpp"

#include <cmath>
#include <sstream>

namespace game {
namespace {

using Outcome = SwipeDecision::Outcome;

template <typename... Parts> std::string line(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

// Steps that hold every swipe, only a left one, or only a right one.
bool tutorialStepBlocks(int step, bool swipeLeft) {
    // At step 11, a delta of x = -120 is a left swipe and is held, while x = 120 passes this test
    // and goes on to the next rules.
    switch (step) {
    case 8:
    case 10:
    case 30:
    case 32: return true;
    case 11:
    case 13: return swipeLeft;
    case 31: return !swipeLeft;
    default: return false;
    }
}

} // namespace

SwipeDecision DecideSwipe(const SwipeSituation& s, engine::Vec2 delta) {
    SwipeDecision d;
    d.swipeLeft = delta.x < 0;
    // Fills in the log of the captured decision and returns a copy; the outcome stays at its
    // default, Blocked.
    auto blocked = [&](const auto&... reason) {
        d.log = line("SWIPE DETECTED! | swipe start -> end DELTA: x = ", delta.x, " | y = ", delta.y,
                                  reason...);
        return d;
    };
    const std::string step = std::to_string(s.tutorialStep);

    // Only a strictly larger vertical part stops the swipe: (-40, 40) still counts as a left
    // swipe, (-40, 41) is vertical.
    if (std::fabs(delta.y) > std::fabs(delta.x)) return blocked(" = VERTICAL SWIPE = NO SCREEN SWAP!");
    if (s.roomClickInProgress) {
        d.closesTutorialPointer = true;
        return blocked(" = CHICKEN ROOM SCREEN'S CLICK ALREADY ACTIVE = NO SCREEN SWAP!");
    }
    if (s.roomZoomed) return blocked(" = ROOM ZOOM ACTIVE = NO SCREEN SWAP!");
    if (s.gameOverSwipeBlock) return blocked(" = GAME OVER SWIPE BLOCK ACTIVE = NO SCREEN SWAP!");
    if (s.nodeDragged) return blocked(" = NODE DRAG IN CODING SCREEN ACTIVE = NO SCREEN SWAP!");
    if (s.blockingModalOpen) return blocked(" = TUTORIAL ACTIVE = NO SCREEN SWAP!");
    if (tutorialStepBlocks(s.tutorialStep, d.swipeLeft)) {
        return blocked(" = TUTORIAL STEP ", step, " BLOCK = NO SCREEN SWAP!");
    }
    const GameScreen a = s.active;
    if (a == GameScreen::Coding && s.codingTutorialRuns) {
        return blocked(" = TUTORIAL IN CODING SCREEN ACTIVE = NO SCREEN SWAP! | TUTORIAL STEP ", step);
    }
    // Up to step 13 the feed's tutorial relies on the step table alone, so step 12 lets a swipe
    // through; from step 14 on every swipe on the feed is held.
    if (a == GameScreen::Feed && s.feedTutorialRuns && s.tutorialStep > 13) {
        return blocked(" = TUTORIAL IN MESSAGE FILTERING SCREEN ACTIVE = NO SCREEN SWAP! | TUTORIAL STEP ", step);
    }
    if (a == GameScreen::Feed && s.roundLoading) return blocked(" = MESSAGES LOADING ACTIVE = NO SCREEN SWAP!");
    if ((a == GameScreen::Feed && s.feedFullTextOpen) || (a == GameScreen::Laptop && s.laptopFullTextOpen)) {
        return blocked(" = FULL TEXT POPUP ACTIVE = NO SCREEN SWAP!");
    }
    // Comes before the unsaved changes rule, so a second swipe while the question is open is
    // simply held and doesn't set up the dialog again.
    if (s.confirmOpen && (a == GameScreen::Laptop || a == GameScreen::Feed || a == GameScreen::Coding)) {
        return blocked(" = WARNING/TUTORIAL MODAL ACTIVE = NO SCREEN SWAP!");
    }
    if (a == GameScreen::Coding && s.unsavedChanges) {
        // Called only for the log line it leaves in d; its returned copy is dropped because the
        // outcome still has to change.
        blocked(" = UNSAVED CHANGES IN CODING SCREEN = NO SCREEN SWAP!");
        d.outcome = Outcome::AskUnsaved;
        return d;
    }
    d.outcome = Outcome::Carried;
    d.closesTutorialPointer = true;
    d.log = line("SWIPE DETECTED! | swipe start -> end DELTA: x = ", delta.x,
                              d.swipeLeft ? " = SWIPE LEFT" : " = SWIPE RIGHT");
    return d;
}

} // namespace game
