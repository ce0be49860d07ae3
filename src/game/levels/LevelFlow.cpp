/*
 * Decides where the player goes when a week is left or over. Create hooks three sources of events
 * to one LevelFlow: the exit button, the shared question dialog and the Mother of Hens. ExitButton
 * and AskWhatNext open the dialog under a key; the answer comes back to onAnswer, where WhatNext
 * turns key and answer into a Step, and the Step is carried out. The dialog is shared, so its
 * close button, hidden for the question after a week, has to be put back once that question is
 * answered.
 */
#include "game/levels/LevelFlow.hpp"

#include "engine/platform/Log.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/TitleController.hpp"
#include "game/dialogs/MessageConfirmModal.hpp"
#include "game/levels/LevelSelectionModal.hpp"
#include "game/levels/MotherOfHensModal.hpp"
#include "game/levels/RestartLevelModal.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/ui/TextButton.hpp"

namespace game {

LevelFlow& LevelFlow::Create(engine::Node& node, GameContext& game) {
    LevelFlow& flow = node.addComponent<LevelFlow>(game);
    TitleController& c = game.controller;
    engine::Ref<LevelFlow> self(flow);
    if (LittleHumanScreen* room = c.littleHumanScreen.get(); room && room->exitButton) {
        room->exitButton->onClick.addListener([self] {
            if (self) self->ExitButton();
        });
    }
    if (MessageConfirmModal* question = c.messageModal.get()) {
        engine::Ref<MessageConfirmModal> asked(*question);
        // contextKey is read when the answer arrives, not when the listener is added, so one
        // listener serves every question the dialog asks.
        question->onAction.addListener([self, asked](const std::string& answer) {
            if (self && asked) self->onAnswer(asked->contextKey, answer);
        });
    }
    if (MotherOfHensModal* mother = c.motherOfHensModal.get()) {
        mother->onWhatNext.addListener([self] {
            if (self) self->AskWhatNext();
        });
    }
    return flow;
}

LevelFlow::LevelFlow(GameContext& game) : game_(game), controller_(game.controller) {}

// A table lookup that touches no state. ("GONextWin", "mid") gives Replay, while ("exitGame",
// "cancel") matches no row and gives Nothing, so the player stays in the level.
LevelFlow::Step LevelFlow::WhatNext(const std::string& key, const std::string& answer) {
    struct Rule {
        const char* key;
        const char* answer;
        Step step;
    };
    static constexpr Rule rules[] = {
        {"exitGame", "ok", Step::LeaveLevel},
        {"exitIntroTutorial", "ok", Step::LeaveTutorial},
        {"GONextWin", "ok", Step::LevelSelection},
        {"GONextWin", "mid", Step::Replay},
        {"GONextWin", "cancel", Step::Title},
        {"GONextLoss", "ok", Step::Replay},
        {"GONextLoss", "cancel", Step::Title},
    };
    for (const Rule& rule : rules) {
        if (key == rule.key && answer == rule.answer) return rule.step;
    }
    return Step::Nothing;
}

void LevelFlow::ExitButton() {
    TitleController& c = controller_;
    // After an ending there is nothing left to keep.
    if (c.gameOverSwipeBlock) {
        game_.game.ShowTitle(true);
        return;
    }
    MessageConfirmModal* question = c.messageModal.get();
    if (!question) return;
    question->SetupMessage(c.IntroTutorialRuns() ? "exitIntroTutorial" : "exitGame");
    question->Activate(false);
}

// Without the dialog nobody could answer, so the same level starts again instead of leaving the
// player stuck.
void LevelFlow::AskWhatNext() {
    MessageConfirmModal* question = controller_.messageModal.get();
    if (!question) {
        engine::Log::error("LevelFlow: no question dialog in the game - the week starts again");
        game_.game.NewGameStart(controller_.level);
        return;
    }
    question->SetupMessage(controller_.gameOverWin ? "GONextWin" : "GONextLoss");
    // The week is over: only an answer leads on.
    showQuestionClose(false);
    question->Activate(false);
}

// Every answer of the shared dialog arrives here, also those to other questions; Nothing returns
// before anything is logged or changed.
void LevelFlow::onAnswer(const std::string& key, const std::string& answer) {
    TitleController& c = controller_;
    const Step step = WhatNext(key, answer);
    if (step == Step::Nothing) return;
    engine::Log::infof("LevelFlow: ", key, " answered ", answer, " | level: ", c.level, " | day: ", c.levelDay);
    switch (step) {
    case Step::LeaveLevel:
        // Before the title shows, so that its continue button finds the save.
        c.WriteSaveFile();
        game_.game.ShowTitle(true);
        break;
    case Step::LeaveTutorial:
        if (c.IntroTutorialAlreadyCompletedBeforeHelper) {
            c.NewSettings["intro_tut_done"] = "true";
            c.WriteGameSettings();
        }
        game_.game.ShowTitle(true);
        break;
    case Step::LevelSelection:
        // DelayedActivate calls ShowTitle itself, so the title is shown from here only when there
        // is no selection dialog.
        if (LevelSelectionModal* selection = c.levelSelectionModal.get()) selection->startRoutine(selection->DelayedActivate());
        else game_.game.ShowTitle(true);
        showQuestionClose(true);
        break;
    case Step::Replay:
        if (RestartLevelModal* card = c.restartLevelModal.get()) card->startRoutine(card->DelayedActivate(0.5f));
        game_.game.NewGameStart(c.level);
        showQuestionClose(true);
        break;
    case Step::Title:
        game_.game.ShowTitle(true);
        showQuestionClose(true);
        break;
    case Step::Nothing:
        break;
    }
}

// AskWhatNext hides the button; the three steps its answers lead to show it again, otherwise later
// questions would lack it.
void LevelFlow::showQuestionClose(bool shown) {
    MessageConfirmModal* question = controller_.messageModal.get();
    if (question && question->exitButton) question->exitButton->node().setActive(shown);
}

} // namespace game
