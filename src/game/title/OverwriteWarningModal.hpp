#pragma once
// The older slot screens' warning that a slot is already taken: its one button, like Escape and
// the close button, answers "cancel" and closes it.
#include "game/dialogs/DialogFrame.hpp"
#include "game/ui/Modal.hpp"

namespace game {

class OverwriteWarningModal : public Modal {
public:
    static OverwriteWarningModal& Create(engine::Node& parent, UiContext ui);
    explicit OverwriteWarningModal(UiContext ui) : Modal(std::move(ui)) {}

    engine::Ref<TextButton> cancelButton;

protected:
    void awake() override;
};

} // namespace game
