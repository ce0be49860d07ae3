#pragma once
// What the level's rules ask of the screens: the game-state update and the message round change
// the state, then call these to show it. The room, laptop, dialog and tutorial screens implement
// them (one adapter may forward to each screen); tests record them. Sounds go to `Music`.
#include <string>
#include <utility>
#include <vector>

namespace game {

class RoomLayers;
struct scoreData;

class LevelView {
public:
    virtual ~LevelView() = default;

    // --- Hugo's room (LittleHumanScreen)
    // The room's layer model, owned by the room screen, which redraws it after every change.
    virtual RoomLayers& roomLayers() = 0;
    virtual void ActivateRoom(bool instant, bool swipeLeft) = 0;
    // The days-left counter (`postsMeltdownText`).
    virtual void setDaysLeft(int days) = 0;
    // The debug score panel (`scoreDebugText`): the stats after a seen message and its trigger ("" for none).
    virtual void showScoreDebug(const scoreData& score, const std::string& trigger) = 0;
    // Hides the chicken pet and its shadow (`chickenShadow`).
    virtual void hideChicken() = 0;

    // --- Hugo's laptop: a seen message (its position in `messages`, blog -1) or a blog post (-1, id).
    virtual void CreateLaptopMessage(int messageOrderOfAppearance, int blogID) = 0;

    // --- Dialogs
    // `warningModal.SetupMessage(key)` and `Activate(false)`.
    virtual void showWarning(const std::string& key) = 0;
    // `gameOverModalWin` or `gameOverModalFail`: `SetupMessage(endingKey)` and `Activate(false)`.
    virtual void showGameOver(bool win, const std::string& endingKey) = 0;

    // --- Tutorial
    // The instruction callout (`tutorialInstructionModal`) closes, or shows instruction `key`.
    virtual void closeTutorialInstruction() = 0;
    virtual void showTutorialInstruction(const std::string& key) = 0;
    // The message dialog (`tutorialMessageModal`) opens on page `key`.
    virtual void showTutorialMessage(const std::string& key) = 0;
    // The step's next instruction after `delay` seconds (`TutorialInstructionHandle`).
    virtual void requestTutorialInstruction(float delay) = 0;
    // The paw's swipe demonstration; `swipeLeft` true shows a finger moving right.
    virtual void playSwipeHint(bool swipeLeft) = 0;

    // --- Analytics (`AnalyticsController.TrackTimerEvent`)
    using EventParameters = std::vector<std::pair<std::string, std::string>>;
    virtual void TrackTimerEvent(const std::string& timer, const std::string& eventName,
                                 const EventParameters& parameters) = 0;
};

} // namespace game
