/*
 * Runs a one-button warning on the shared frame, with no answer reported to anyone. The button and
 * Enter go through the same closure in awake, and Cancel makes the same check, so all of them
 * reach Deactivate only while the warning is open. SetupMessage fills the texts before Activate
 * shows them. At one step of the intro tutorial, closing also informs the room and starts a
 * delayed swipe hint.
 */
#include "game/dialogs/WarningModal.hpp"

#include "engine/platform/Log.hpp"
#include "engine/ui/ScrollView.hpp"
#include "game/core/LevelView.hpp"
#include "game/core/TitleController.hpp"
#include "game/i18n/Services.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"

namespace game {

WarningModal& WarningModal::Create(engine::Node& parent, std::string name, UiContext ui) {
    engine::Node& node = parent.addChild(std::move(name));
    node.rect().stretch();
    return node.addComponent<WarningModal>(std::move(ui));
}

void WarningModal::awake() {
    Modal::awake();
    // Its one button answers nothing, but reads and sits as the questions' OK.
    frame_ = DialogFrame::Build(*this, DialogFrame::Style::Dark, {"okButton"});
    headerText = *frame_.header;
    messageText = *frame_.message;
    // Here exitButton is the frame's answer button, not the frame's own exitButton, which is
    // hidden just below.
    exitButton = *frame_.answers[0];
    // One way out: the corner's close button would only repeat the answer button.
    frame_.exitButton->node().setActive(false);

    engine::Ref<WarningModal> self(this);
    // Returns whether it closed anything, which is what BindEnter needs; the click listener
    // ignores the result.
    auto close = [self] {
        if (!self || !self->Activated.value_or(false)) return false;
        self->Deactivate(false);
        return true;
    };
    exitButton->onClick.addListener([close] { close(); });
    DialogFrame::BindEnter(*this, close);
}

void WarningModal::Cancel() {
    if (Activated.value_or(false)) Deactivate(false);
}

void WarningModal::SetupMessage(const std::string& key) {
    const I18n& table = Services::i18n();
    contextKey = key;
    headerText->SetAll(table.GetSafe("info." + key + ".header"), std::nullopt);
    messageText->SetAll(table.GetSafe("info." + key + ".message"), std::nullopt);
    // The button must show: a key without an "ok" text borrows the plain one of the laptop's help.
    std::string ok = table.GetSafe("info." + key + ".ok");
    showLabel(*exitButton, ok.empty() ? table.GetSafe("info.laptopTutorial.ok") : ok);
    frame_.arrangeAnswers();
    engine::Log::info("Warning " + key + " setup");
}

void WarningModal::Deactivate(bool instant) {
    // Taken before the base call changes the state: only a real close may notify the room and
    // start the hint.
    const bool wasOpen = Activated.value_or(false);
    DialogFrame::ReleaseFocus(*this);
    Modal::Deactivate(instant);
    TitleController* c = TitleController::Instance;
    if (!wasOpen || !c || !c->IntroTutorialRuns() || c->tutorialStep != 31) return;
    if (LittleHumanScreen* room = c->littleHumanScreen.get()) room->tutorialWarningClosed();
    // Drops a hint still waiting from an earlier close, so that at most one is pending.
    stopRoutine(swipeHint_);
    swipeHint_ = startRoutine(swipeHintLater());
}

engine::Routine WarningModal::swipeHintLater() {
    co_await engine::wait(1);
    // The controller and the level view are looked up after the wait, because either may have gone
    // during that second.
    if (TitleController* c = TitleController::Instance; c && c->levelView) c->levelView->playSwipeHint(false);
}

void WarningModal::Activate(bool instant) {
    // Starts at the top (1), whatever position the previous warning was scrolled to.
    frame_.scroll->setNormalizedPosition(1);
    Modal::Activate(instant);
}

} // namespace game
