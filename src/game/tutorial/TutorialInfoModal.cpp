/*
 * Builds a dialog frame once in awake, then refills the same widgets for each page instead of
 * building pages. SetupPages resets the range, the buttons and Enter move `step`, and showPage
 * redraws everything from `startStep`, `step` and `steps`. The widgets exist only after awake, so
 * SetupPages must come later.
 */
#include "game/tutorial/TutorialInfoModal.hpp"

#include "engine/ui/Build.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"

#include <algorithm>

namespace game {

TutorialInfoModal& TutorialInfoModal::Create(engine::Node& parent, UiContext ui) {
    engine::Node& node = parent.addChild("tutorialInfoModal");
    node.rect().stretch();
    return node.addComponent<TutorialInfoModal>(std::move(ui));
}

void TutorialInfoModal::awake() {
    Modal::awake();
    // Back on the left, forward on the right.
    frame_ = DialogFrame::Build(*this, DialogFrame::Style::Dark, {"cancelButton", "okButton"});
    infoText = *frame_.message;
    // Answers are indexed in the order of the names given to Build: 0 is back, 1 is forward.
    cancelButton = *frame_.answers[0];
    okButton = *frame_.answers[1];
    exitButton = *frame_.exitButton;
    counterText = *frame_.header;
    engine::Ref<TutorialInfoModal> self(this);
    okButton->onClick.addListener([self] {
        if (self) self->forward();
    });
    cancelButton->onClick.addListener([self] {
        if (self) self->back();
    });
    exitButton->onClick.addListener([self] {
        if (self) self->Deactivate(false);
    });
    DialogFrame::BindEnter(*this, [self] {
        // An unset `Activated` counts as closed; Enter then changes no page and reports false.
        if (!self || !self->Activated.value_or(false)) return false;
        self->forward();
        return true;
    });
}

void TutorialInfoModal::SetupPages(int first, int count) {
    startStep = first;
    // A count of zero or less still gives one page, so `step` 1 stays in range.
    steps = std::max(1, count);
    step = 1;
    showPage();
}

void TutorialInfoModal::showPage() {
    // With `startStep` 4 and `steps` 3, step 2 shows txt5 and the counter "2 / 3".
    infoText->SetAll("t(dialogue_screen.tutorial.txt" + std::to_string(startStep + step - 1) + ")", std::nullopt);
    counterText->SetAll(std::to_string(step) + " / " + std::to_string(steps), std::nullopt);
    okButton->text->SetAll(step < steps ? "t(dialogue_screen.tutorial.next)" : "t(dialogue_screen.tutorial.ok)", std::nullopt);
    cancelButton->text->SetAll("t(dialogue_screen.tutorial.back)", std::nullopt);
    cancelButton->interactable = step > 1;
    frame_.arrangeAnswers();
}

void TutorialInfoModal::forward() {
    // Sent before `step` changes, so listeners still read the page being left, the last one
    // included.
    onAction.invoke("ok");
    if (step >= steps) {
        Deactivate(false);
        return;
    }
    ++step;
    showPage();
}

void TutorialInfoModal::back() {
    if (step <= 1) return;
    onAction.invoke("cancel");
    --step;
    showPage();
}

void TutorialInfoModal::Deactivate(bool instant) {
    DialogFrame::ReleaseFocus(*this);
    Modal::Deactivate(instant);
}

} // namespace game
