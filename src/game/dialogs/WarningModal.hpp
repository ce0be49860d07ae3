#pragma once
// A warning about how Hugo's week is going ("w_01" … "w_08"): the key's header and message
// ("info.<key>.header", "info.<key>.message") and one button that closes it (labelled with the
// key's "ok" text); Enter and Escape close it too.
#include "game/dialogs/DialogFrame.hpp"
#include "game/ui/Modal.hpp"

#include <string>

namespace game {

class WarningModal : public Modal {
public:
    static WarningModal& Create(engine::Node& parent, std::string name, UiContext ui);

    using Modal::Modal;

    engine::Ref<TeskText> headerText, messageText;
    engine::Ref<TextButton> exitButton;
    std::string contextKey;

    void SetupMessage(const std::string& key);
    void Activate(bool instant) override;
    void Deactivate(bool instant) override;
    // Escape closes it; a warning has no answer.
    void Cancel() override;

protected:
    void awake() override;

private:
    // At the intro tutorial's step 31 the way to the laptop is shown a second after the close.
    engine::Routine swipeHintLater();
    DialogFrame frame_;
    engine::RoutineHandle swipeHint_;
};

} // namespace game
