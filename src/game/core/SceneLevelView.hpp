#pragma once
// The level's rules reach the real screens through this one adapter: each call goes to the screen
// or dialog that shows it, through the controller's references. A screen that is not part of the
// game yet is skipped (its state still changes), and the room's model is the room screen's (this
// one's own while no room screen is built). A screen that lands replaces its calls' bodies with the forward to it.
#include "game/core/LevelView.hpp"
#include "game/room/RoomLayers.hpp"

namespace game {

class TitleController;

class SceneLevelView : public LevelView {
public:
    explicit SceneLevelView(TitleController& controller) : controller_(controller) {}

    RoomLayers& roomLayers() override;
    void ActivateRoom(bool instant, bool swipeLeft) override;
    void setDaysLeft(int days) override;
    void showScoreDebug(const scoreData& score, const std::string& trigger) override;
    void hideChicken() override;
    void CreateLaptopMessage(int messageOrderOfAppearance, int blogID) override;
    void showWarning(const std::string& key) override;
    void showGameOver(bool win, const std::string& endingKey) override;
    void closeTutorialInstruction() override;
    void showTutorialMessage(const std::string& key) override;
    void showTutorialInstruction(const std::string& key) override;
    void requestTutorialInstruction(float delay) override;
    void playSwipeHint(bool swipeLeft) override;
    void TrackTimerEvent(const std::string& timer, const std::string& eventName,
                         const EventParameters& parameters) override;

private:
    TitleController& controller_;
    RoomLayers room_;
};

} // namespace game
