/*
 * Runs a dialog with two modes: a yes/no question, or a series of help pages. OpenFromTitle picks
 * the mode by the controller's creationInfo2 and sets the texts before activating. presetYesNo
 * tells Ok and Back which mode is on: Yes closes and clicks the stored continue button, No turns
 * the same dialog into the pages and records that. On the pages, step counts from 1 to steps, and
 * showPage must follow each change of it.
 */
#include "game/title/CreationInfoModal.hpp"

#include "engine/input/Focus.hpp"
#include "engine/ui/Build.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/TitleController.hpp"
#include "game/i18n/I18n.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"

#include <utility>

namespace game {

using namespace engine::ui;

namespace {
constexpr const char* kKeys = "title_screen.creation_modal.";
}

CreationInfoModal& CreationInfoModal::Create(engine::Node& parent, GameContext& game) {
    engine::Node& node = parent.addChild("creationInfoModal");
    node.rect().stretch();
    return node.addComponent<CreationInfoModal>(game.ui(), game);
}

CreationInfoModal::CreationInfoModal(UiContext ui, GameContext& game) : Modal(std::move(ui)), game_(game) {}

void CreationInfoModal::awake() {
    Modal::awake();
    frame_ = DialogFrame::Build(*this, DialogFrame::Style::Dark, {"creationOkButton", "creationCancelButton"});
    // Back on the left, OK (which Enter gives, framed as the first answer) on the right.
    std::swap(frame_.answers[0], frame_.answers[1]);
    okButton = *frame_.answers[1];
    cancelButton = *frame_.answers[0];
    exitButton = *frame_.exitButton;
    exitButton->node().setName("creationExitButton");
    infoText = *frame_.message;
    frame_.header->SetAll(std::string("t(") + kKeys + "header)", std::nullopt);
    build(*frame_.window, "counterText").anchor(TopLeft).pivot(TopLeft).at(70, -64).size(180, 90).with<TeskText>([&](TeskText& t) {
        t.setCharacterSpacing(4);
        t.setFontSize(40);
        t.verticalAlign = engine::VerticalAlign::Middle;
        t.color = palette::grey;
        counterText = t;
    });
    okButton->onClick.addListener([this] { Ok(); });
    cancelButton->onClick.addListener([this] { Back(); });
    exitButton->onClick.addListener([this] { close(); });
    engine::Ref<CreationInfoModal> self(this);
    // Enter takes the same path as a click on OK. The binding tests Activated first, where an
    // unset value counts as closed.
    DialogFrame::BindEnter(*this, [self] {
        if (!self || !self->Activated.value_or(false)) return false;
        self->Ok();
        return true;
    });
    // Must come last, since it writes to the labels and buttons gathered above.
    SetupStartTexts();
}

// Also brings back the counter and the exit button that the question hides. startStep and steps
// must be set before the call, because showPage reads them.
void CreationInfoModal::SetupStartTexts() {
    step = 1;
    presetYesNo = false;
    counterText->node().setActive(true);
    exitButton->node().setActive(true);
    showPage();
}

// The question is one text with no pages, so the counter and the exit button are hidden and the
// player answers yes or no. Cancel is enabled again because showPage turns it off on a first page.
void CreationInfoModal::PresetCharacterStartQuestion() {
    presetYesNo = true;
    step = 1;
    counterText->node().setActive(false);
    exitButton->node().setActive(false);
    text = game_.i18n.GetSafe(kKeys + std::string("txt") + std::to_string(startStep));
    infoText->SetAll(std::string("t(") + kKeys + "txt" + std::to_string(startStep) + ")", std::nullopt);
    showLabel(*okButton, "t(title_screen.creation_modal.presetYes)");
    showLabel(*cancelButton, "t(title_screen.creation_modal.presetNo)");
    cancelButton->interactable = true;
    frame_.arrangeAnswers();
}

void CreationInfoModal::showPage() {
    // step counts from 1, hence the - 1: startStep 4 with step 3 reads "txt6".
    const std::string page = "txt" + std::to_string(startStep + step - 1);
    text = game_.i18n.GetSafe(kKeys + page);
    // A page whose text is another page's name shows that page.
    const std::string shown = text.rfind("txt", 0) == 0 ? text : page;
    infoText->SetAll(std::string("t(") + kKeys + shown + ")", std::nullopt);
    counterText->ShowLiterally(std::to_string(step) + " / " + std::to_string(steps));
    showLabel(*okButton, step >= steps ? "t(title_screen.creation_modal.ok)" : "t(title_screen.creation_modal.next)");
    showLabel(*cancelButton, "t(title_screen.creation_modal.back)");
    cancelButton->interactable = step > 1;
    frame_.arrangeAnswers();
}

void CreationInfoModal::OpenFromTitle(TeskButton& continueButton) {
    // Kept for Ok, which clicks it after a Yes to the question.
    charCreationScreenContinueButton = continueButton;
    if (game_.controller.creationInfo2) {
        startStep = kPagesStart;
        steps = kPageCount;
        SetupStartTexts();
    } else {
        startStep = kQuestionStep;
        steps = 1;
        PresetCharacterStartQuestion();
    }
    Activate(false);
}

void CreationInfoModal::Ok() {
    // Both a click and Enter lead here, so a closed dialog must neither advance nor report an
    // action.
    if (!Activated.value_or(false)) return;
    onAction.invoke("ok");
    if (presetYesNo) {
        presetYesNo = false;
        // Closes and releases the focus before the click, so whatever the continue button starts
        // does not meet this dialog still open.
        close();
        if (TeskButton* next = charCreationScreenContinueButton.get()) next->Click();
        return;
    }
    // The last page only closes; unlike a Yes to the question, it does not click the continue
    // button.
    if (step >= steps) {
        close();
        return;
    }
    ++step;
    showPage();
}

void CreationInfoModal::Back() {
    if (!Activated.value_or(false)) return;
    onAction.invoke("cancel");
    if (presetYesNo) {
        TitleController& c = game_.controller;
        // With creationInfo2 already set, a No just closes instead of leading into the pages.
        if (c.creationInfo2) {
            close();
            return;
        }
        startStep = kPagesStart;
        steps = kPageCount;
        SetupStartTexts();
        // Set before WriteCreationInfo, so that the write comes after the change; from now on
        // OpenFromTitle goes straight to the pages.
        c.creationInfo2 = true;
        c.WriteCreationInfo();
        return;
    }
    if (step <= 1) return;
    --step;
    showPage();
}

// Counts as No to the question, but on the pages it leaves from any page, where Back would go one
// page back.
void CreationInfoModal::Cancel() {
    if (presetYesNo) Back();
    else close();
}

// The test makes a second close do nothing, so the focus is released once for each opening.
void CreationInfoModal::close() {
    if (!Activated.value_or(false)) return;
    DialogFrame::ReleaseFocus(*this);
    Deactivate(false);
}

} // namespace game
