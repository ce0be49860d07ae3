#pragma once
// Whether a completed swipe may change the game screen at this moment, decided from what the
// screens and dialogs report (SwipeSituation): the first rule that matches decides. Kept apart from
// the screens so that every rule can be checked on its own.
#include "engine/math/Math.hpp"

#include <string>

namespace game {

enum class GameScreen { None, Coding, Feed, Room, Laptop };

struct SwipeSituation {
    GameScreen active = GameScreen::None;
    bool roomClickInProgress = false;
    // The room is shown and a pinch zooms it, or it is zoomed in, where one finger drags the picture.
    bool roomZoomed = false;
    bool gameOverSwipeBlock = false;
    bool nodeDragged = false;
    // The profile dialog, the tutorial message, the room's codex or the warning is open.
    bool blockingModalOpen = false;
    int tutorialStep = 1;
    // The coding screen's and the feed's tutorials run (setting "tutorials" on, its "done" key off).
    bool codingTutorialRuns = false;
    bool feedTutorialRuns = false;
    bool roundLoading = false;
    bool feedFullTextOpen = false;
    bool laptopFullTextOpen = false;
    // The shared confirmation dialog (`messageModal`) is open.
    bool confirmOpen = false;
    bool unsavedChanges = false;
};

struct SwipeDecision {
    enum class Outcome {
        Blocked,
        // Unsaved filter changes: the confirmation asks before leaving the coding screen.
        AskUnsaved,
        Carried,
    };
    Outcome outcome = Outcome::Blocked;
    bool swipeLeft = false;
    // The tutorial pointer is closed (if shown).
    bool closesTutorialPointer = false;
    // The whole log line.
    std::string log;
};

SwipeDecision DecideSwipe(const SwipeSituation& situation, engine::Vec2 delta);

} // namespace game
