/*
 * Runs the question dialog on top of the shared frame. awake builds the window and routes the
 * three answer buttons and Enter into Answer, which tells the listeners and then closes; the
 * corner button closes without an answer. SetupMessage fills in the texts and visibility for a key
 * and is called before Activate. Both ways of closing end in Deactivate, which also reports to the
 * room during one step of the intro tutorial.
 */
#include "game/dialogs/MessageConfirmModal.hpp"

#include "engine/render/Image.hpp"
#include "engine/ui/Build.hpp"
#include "engine/ui/ScrollView.hpp"
#include "game/core/TitleController.hpp"
#include "game/i18n/Services.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"

namespace game {
namespace {

// text("deleteFilter", "ok") reads "info.deleteFilter.ok".
std::string text(const std::string& key, const char* part) { return Services::i18n().GetSafe("info." + key + "." + part); }

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool startsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

} // namespace

MessageConfirmModal& MessageConfirmModal::Create(engine::Node& parent, std::string name, UiContext ui, Style style) {
    engine::Node& node = parent.addChild(std::move(name));
    node.rect().stretch();
    return node.addComponent<MessageConfirmModal>(std::move(ui), style);
}

void MessageConfirmModal::awake() {
    using namespace engine::ui;
    Modal::awake();
    // The order of the names is the order on screen, left to right, and must match the indices
    // used below.
    frame_ = DialogFrame::Build(*this, style_, {"okButton", "midButton", "cancelButton"});
    headerText = *frame_.header;
    messageText = *frame_.message;
    contentScrollRect = *frame_.scroll;
    exitButton = *frame_.exitButton;
    okButton = *frame_.answers[0];
    midButton = *frame_.answers[1];
    cancelButton = *frame_.answers[2];

    for (bool left : {true, false}) {
        engine::Image* icon = nullptr;
        build(*frame_.window, left ? "warningIconLeft" : "warningIconRight").anchor(Top).at(left ? -500.f : 500.f, -62)
            .size(104, 96).with<engine::Image>("Images/dialogs/warning").bind(icon).active(false);
        (left ? warningIconLeft : warningIconRight) = *icon;
    }

    engine::Ref<MessageConfirmModal> self(this);
    auto answerOn = [self](TextButton& button, const char* answer) {
        button.onClick.addListener([self, answer] {
            if (self) self->Answer(answer);
        });
    };
    answerOn(*okButton, "ok");
    answerOn(*midButton, "mid");
    answerOn(*cancelButton, "cancel");
    exitButton->onClick.addListener([self] {
        if (self) self->Deactivate(false);
    });
    DialogFrame::BindEnter(*this, [self] {
        // An Activated without a value counts as closed. Enter is refused when the dialog is
        // closed or the message has no "ok", so it cannot give an answer the player is not
        // offered.
        if (!self || !self->Activated.value_or(false) || !self->okButton->node().activeSelf()) return false;
        self->Answer("ok");
        return true;
    });
}

void MessageConfirmModal::SetupMessage(const std::string& key) {
    const bool warning = startsWith(key, "w_");
    warningIconLeft->node().setActive(warning);
    warningIconRight->node().setActive(warning);
    contextKey = key;
    headerText->SetAll(text(key, "header"), std::nullopt);
    std::string message = text(key, "message");
    // The tag goes in front of the translated text, so these messages are centred in every
    // language.
    if (startsWith(key, "GONext")) message = "<align=\"center\">" + message;
    messageText->SetAll(message, std::nullopt);
    showLabel(*okButton, text(key, "ok"));
    showLabel(*cancelButton, text(key, "cancel"));
    std::string mid = text(key, "mid");
    showLabel(*midButton, startsWith(mid, "INVALID") ? std::string() : mid);
    // Comes after the three showLabel calls, since the row is computed from the visible buttons
    // and their new labels.
    frame_.arrangeAnswers();
}

void MessageConfirmModal::Deactivate(bool instant) {
    // Read before the base class closes the dialog, so that a second call on a closed dialog does
    // not report to the tutorial again.
    const bool wasOpen = Activated.value_or(false);
    DialogFrame::ReleaseFocus(*this);
    Modal::Deactivate(instant);
    TitleController* c = TitleController::Instance;
    // The question whether to leave the tutorial is not the warning it stands for: its "ok" leaves.
    if (!wasOpen || !c || !c->IntroTutorialRuns() || c->tutorialStep != 31 || contextKey == "exitIntroTutorial") return;
    if (LittleHumanScreen* room = c->littleHumanScreen.get()) room->tutorialWarningClosed();
}

void MessageConfirmModal::Activate(bool instant) {
    // 1 is the top of the scroll range; without this a long message would reopen where the last
    // one was left.
    contentScrollRect->setNormalizedPosition(1);
    Modal::Activate(instant);
}

void MessageConfirmModal::Cancel() {
    // Does nothing while closed, so no stray "cancel" reaches the listeners.
    if (!Activated.value_or(false)) return;
    if (cancelButton->node().activeSelf()) Answer("cancel");
    else Deactivate(false);
}

void MessageConfirmModal::Answer(const std::string& answer) {
    // Listeners run before the close, while contextKey still names the question being answered;
    // the close follows whatever they do.
    onAction.invoke(answer);
    Deactivate(false);
}

} // namespace game
