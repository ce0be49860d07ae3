/*
 * Builds a one-button notice in which every way out ends in Cancel. The class adds no closing of
 * its own and relies on the one inherited from Modal. Its listeners hold a Ref to the dialog and
 * test it before each call.
 */
#include "game/title/OverwriteWarningModal.hpp"

#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"

namespace game {

OverwriteWarningModal& OverwriteWarningModal::Create(engine::Node& parent, UiContext ui) {
    engine::Node& node = parent.addChild("overwriteWarningModal");
    node.rect().stretch();
    return node.addComponent<OverwriteWarningModal>(std::move(ui));
}

void OverwriteWarningModal::awake() {
    Modal::awake();
    // The frame is a local: only the button is kept, and the listeners need nothing else from it.
    DialogFrame frame = DialogFrame::Build(*this, DialogFrame::Style::Dark, {"cancelButton"});
    frame.header->SetAll("t(info.overwrite.header)", std::nullopt);
    frame.message->SetAll("t(info.overwrite.message)", std::nullopt);
    cancelButton = *frame.answers[0];
    showLabel(*cancelButton, "t(info.overwrite.cancel)");
    frame.arrangeAnswers();
    engine::Ref<OverwriteWarningModal> self(this);
    cancelButton->onClick.addListener([self] {
        if (self) self->Cancel();
    });
    frame.exitButton->onClick.addListener([self] {
        if (self) self->Cancel();
    });
    DialogFrame::BindEnter(*this, [self] {
        // `Activated` may hold no value, which counts as closed here, and Enter is then reported
        // as not handled.
        if (!self || self->Activated != true) return false;
        self->Cancel();
        return true;
    });
}

} // namespace game
