// The controller's side of a swipe: what the screens and dialogs report, the rules, the hand-over.
// A screen that joins the game reports its part in situationOf and takes its hand-over in handOver.
#include "engine/platform/Log.hpp"
#include "game/core/LevelView.hpp"
#include "game/core/SwipeRules.hpp"
#include "game/core/TitleController.hpp"
#include "game/dialogs/MessageConfirmModal.hpp"
#include "game/dialogs/WarningModal.hpp"
#include "game/feed/MessagesFilteringScreen.hpp"
#include "game/filters/CodexModal.hpp"
#include "game/filters/CodingScreen.hpp"
#include "game/laptop/LaptopScreen.hpp"
#include "game/room/DragZoomBG.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/room/ProfileScreenModal.hpp"
#include "game/title/GameDifficultyModal.hpp"
#include "game/title/SettingsModal.hpp"
#include "game/tutorial/TutorialMessageModal.hpp"

namespace game {
namespace {

// A key missing from the settings matches no value. Without a "cs_tut_done" entry, for example,
// the coding tutorial counts as not running and holds no swipe.
bool settingIs(const TitleController& c, const char* key, const char* value) {
    auto it = c.NewSettings.find(key);
    return it != c.NewSettings.end() && it->second == value;
}

// A modal that isn't built, or whose Activated was never given a value, counts as closed.
bool isOpen(const Modal* modal) { return modal && modal->Activated.value_or(false); }
bool isActive(const SwitchableScreen* screen) { return screen && screen->activatedInspectorInfo; }

// Takes a snapshot of everything the rules look at, so that DecideSwipe needs no screen. A screen
// that isn't built leaves its fields at their defaults, which hold no swipe. The active screen is
// assigned by each block in turn: if two report themselves active at once, the later block wins,
// in the order feed, laptop, room, coding.
SwipeSituation situationOf(const TitleController& c) {
    SwipeSituation s;
    if (const MessagesFilteringScreen* feed = c.messagesFilteringScreen.get()) {
        if (isActive(feed)) s.active = GameScreen::Feed;
        s.roundLoading = feed->roundLoading();
        s.feedFullTextOpen = feed->fullTextOpen();
    }
    if (const LaptopScreen* laptop = c.laptopScreen.get()) {
        if (isActive(laptop)) s.active = GameScreen::Laptop;
        s.laptopFullTextOpen = laptop->fullTextOpen();
    }
    if (const LittleHumanScreen* room = c.littleHumanScreen.get()) {
        if (isActive(room)) s.active = GameScreen::Room;
        s.roomClickInProgress = room->screenClickInProgress;
        // Zoom counts only while the room is the shown screen. DecideSwipe tests roomZoomed
        // without asking which screen is active, so a room left zoomed in would otherwise hold
        // swipes on the other screens too.
        if (const DragZoomBG* view = room->zoomBG.get(); view && isActive(room)) {
            s.roomZoomed = view->zoomSwipeBlock || view->zoomIn;
        }
    }
    s.gameOverSwipeBlock = c.gameOverSwipeBlock;
    s.tutorialStep = c.tutorialStep;
    bool tutorials = settingIs(c, "tutorials", "true");
    // The tutorial runs only if both settings agree: "tutorials" is "true" and its own key is
    // still "false".
    s.codingTutorialRuns = tutorials && settingIs(c, "cs_tut_done", "false");
    s.feedTutorialRuns = tutorials && settingIs(c, "mf_tut_done", "false");
    // A tutorial page in its delay counts as open, and so does the tutorial moving on to its next
    // callout: a swipe then would leave the screen that callout points at, where its step may
    // hold every swipe.
    const TutorialMessageModal* page = c.tutorialMessageModal.get();
    s.blockingModalOpen = isOpen(c.warningModal.get()) || isOpen(c.codexModal.get()) || isOpen(c.profileScreenModal.get()) ||
                          isOpen(c.settingsModal.get()) || isOpen(c.gameDifficultyModal.get()) ||
                          (page && page->OpenOrOpening()) || c.TutorialMovesOn();
    // Kept apart from blockingModalOpen because the rules let it hold swipes only on the laptop,
    // the feed and the coding screen, while the dialogs above hold them everywhere.
    s.confirmOpen = isOpen(c.messageModal.get());
    if (const CodingScreen* coding = c.codingScreen.get()) {
        if (isActive(coding)) s.active = GameScreen::Coding;
        // Reported whether or not the coding screen is active, and the rule for it doesn't ask
        // either; unsavedChanges, by contrast, counts only while that screen is active.
        s.nodeDragged = coding->isDragged;
        s.unsavedChanges = coding->unsavedChanges;
    }
    return s;
}

// Lets the screen being left carry out the change. The feed and the room take both directions, the
// laptop only a right swipe and the coding screen only a left one. A left swipe on the laptop thus
// changes nothing, although its decision was Carried and the tutorial pointer still closes. With
// no active screen the call does nothing.
void handOver(TitleController& c, GameScreen active, bool swipeLeft) {
    switch (active) {
    case GameScreen::Feed:
        if (MessagesFilteringScreen* feed = c.messagesFilteringScreen.get()) feed->SwipeToNextScreen(swipeLeft);
        break;
    case GameScreen::Laptop:
        if (LaptopScreen* laptop = c.laptopScreen.get(); laptop && !swipeLeft) laptop->SwipeToNextScreen(false);
        break;
    case GameScreen::Coding:
        if (CodingScreen* coding = c.codingScreen.get(); coding && swipeLeft) coding->SwipeToNextScreen(true);
        break;
    case GameScreen::Room:
        if (LittleHumanScreen* room = c.littleHumanScreen.get()) room->SwipeToNextScreen(swipeLeft);
        break;
    default: break;
    }
}

// The callout closes itself only when shown.
void closeTutorialPointer(TitleController& c) {
    if (LevelView* level = c.levelView) level->closeTutorialInstruction();
}

} // namespace

// Runs in three steps: snapshot, decision, effects. The decision has no effects of its own, so the
// log line, the dialog, the hand-over and the closing of the pointer all happen here.
void TitleController::SwipeDetected(engine::Vec2 delta) {
    const SwipeSituation situation = situationOf(*this);
    const SwipeDecision decision = DecideSwipe(situation, delta);
    // Stored for held swipes as well, and before the hand-over, so it gives the direction of the
    // last swipe detected, not of the last one carried out.
    swipeLeftDetected = decision.swipeLeft;
    engine::Log::info(decision.log);
    if (decision.outcome == SwipeDecision::Outcome::AskUnsaved) {
        if (MessageConfirmModal* confirm = messageModal.get()) {
            confirm->SetupMessage("unsavedChangesSwipe");
            confirm->Activate(false);
        }
    }
    // Uses the active screen from the snapshot, the same one the rules judged, even if the
    // screens' state has changed since.
    if (decision.outcome == SwipeDecision::Outcome::Carried) handOver(*this, situation.active, decision.swipeLeft);
    // Not tied to Carried: a swipe held by a running room click closes the pointer too.
    if (decision.closesTutorialPointer) closeTutorialPointer(*this);
}

} // namespace game
