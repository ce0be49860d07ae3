#pragma once
// Where the player goes when a week is left or has ended: the room's exit button asks through the
// shared question dialog whether to leave (the tutorial or the week, which is then saved; after an
// ending it goes straight back to the title), and after the Mother of Hens the same dialog asks
// what next: the next level through the level selection, the same week again behind its level
// card, or the title. The analytics of leaving are GameScene's.
#include "engine/scene/Component.hpp"

#include <string>

namespace game {

class TitleController;
struct GameContext;

class LevelFlow : public engine::Component {
public:
    // Connects the room's exit button, the question dialog's answers and the Mother of Hens.
    static LevelFlow& Create(engine::Node& node, GameContext& game);

    explicit LevelFlow(GameContext& game);

    enum class Step { Nothing, LeaveLevel, LeaveTutorial, LevelSelection, Replay, Title };
    // What an answer of the question dialog leads to, by the dialog's key (keys this flow does not
    // own lead to nothing).
    static Step WhatNext(const std::string& contextKey, const std::string& answer);

    // The room's exit button.
    void ExitButton();
    // After the Mother of Hens: the question for a won or a lost week.
    void AskWhatNext();
    void onAnswer(const std::string& contextKey, const std::string& answer);

private:
    void showQuestionClose(bool shown);

    GameContext& game_;
    TitleController& controller_;
};

} // namespace game
