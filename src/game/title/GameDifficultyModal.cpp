/*
 * Puts a DifficultyPanel into a dialog frame and saves what it changed. The panel works directly
 * on the controller's settings, so a choice takes effect in the record at once and closing by the
 * corner or Escape does not take it back. All ways of closing go through close, which saves in
 * each case; they differ only in whether an action is raised. `gameNeedsReloading` on the panel
 * collects changes from one opening to the next close.
 */
#include "game/title/GameDifficultyModal.hpp"

#include "engine/platform/Log.hpp"
#include "engine/ui/Build.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/TitleController.hpp"
#include "game/title/DifficultyPanel.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"

namespace game {

GameDifficultyModal& GameDifficultyModal::Create(engine::Node& parent, GameContext& game) {
    GameDifficultyModal* modal = nullptr;
    engine::ui::build(parent, "gameDifficultyModal").stretch().with<GameDifficultyModal>(game.ui(), game).bind(modal);
    return *modal;
}

GameDifficultyModal::GameDifficultyModal(UiContext ui, GameContext& game) : Modal(std::move(ui)), game_(game) {}

void GameDifficultyModal::awake() {
    using namespace engine::ui;
    Modal::awake();
    frame_ = DialogFrame::Build(*this, DialogFrame::Style::Dark, {"difficultyResumeBtn"});
    frame_.header->SetAll("t(dialogue_screen.settings.tab_gd)", std::nullopt);
    frame_.message->node().setActive(false);
    resumeBtn = *frame_.answers[0];
    showLabel(*resumeBtn, "t(dialogue_screen.settings.resume)");
    frame_.arrangeAnswers();
    cancelBtn = *frame_.exitButton;
    resumeBtn->onClick.addListener([this] { close(false); });
    cancelBtn->onClick.addListener([this] { close(true); });

    TitleController& c = game_.controller;
    DifficultyPanel* d = nullptr;
    // The panel gets the controller's own record and unlock flag by reference, not copies.
    build(*frame_.window, "difficulty").anchor(Top).pivot(Top).at(0, -190).size(1100, 360)
        .with<DifficultyPanel>(c.settings, c.ironmanModeUnlocked, context, 500.f).bind(d);
    difficulty = d;
    // These repeat the panel's refs, which its awake fills, so they can only be taken once it has
    // been built.
    checksEasy = d->checksEasy;
    checksNormal = d->checksNormal;
    checksHard = d->checksHard;
    balancedDice = d->balancedDice;
    ironmanMode = d->ironmanMode;
    stepBackOne = d->stepBackOne;
}

void GameDifficultyModal::Activate(bool instant) {
    const bool wasOpen = Activated.value_or(false);
    Modal::Activate(instant);
    // Activating a dialog that is already open must not clear the reload flag, or a change made
    // since it opened would be forgotten.
    if (wasOpen || !Activated.value_or(false)) return;
    difficulty->gameNeedsReloading = false;
    difficulty->Refresh();
}

void GameDifficultyModal::Cancel() { close(true); }

void GameDifficultyModal::close(bool cancel) {
    if (!Activated.value_or(false)) return;
    TitleController& c = game_.controller;
    // A failed save is logged and the dialog closes all the same; the choices stay in the settings
    // in memory.
    if (!c.SaveSlotGameSettings()) engine::Log::error("GameDifficultyModal: the slot's options could not be saved");
    DialogFrame::ReleaseFocus(*this);
    Deactivate(false);
    // Resume raises no action. The corner and Escape raise "cancel" only when nothing needs a
    // reload: after a click on a level, even the one already set, only the log line is written.
    if (!cancel) return;
    if (difficulty->gameNeedsReloading) {
        engine::Log::infof("SETTING CLOSE: show probability as: ", nlohmann::json(c.settings.valueDisplay).get<std::string>());
        return;
    }
    onAction.invoke("cancel");
}

} // namespace game
