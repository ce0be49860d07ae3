#pragma once
// The one question dialog of the game: a message key M gives its texts ("info.M.header",
// "info.M.message", "info.M.ok", "info.M.cancel", "info.M.mid"), up to three answers and, for keys
// beginning with "w_", a warning icon on each side of the header. Every listener of `onAction`
// hears every answer and acts only on the `contextKey`s it owns; the close button answers nothing.
//
//   modal.messageText->SetTemplateValue(filterName, 0);   // values first, when the message has any
//   modal.SetupMessage("deleteFilter");
//   modal.Activate(false);
#include "game/dialogs/DialogFrame.hpp"
#include "game/ui/Modal.hpp"

#include <string>

namespace engine {
class Image;
class ScrollView;
} // namespace engine

namespace game {

class MessageConfirmModal : public Modal {
public:
    using Style = DialogFrame::Style;

    // A closed dialog under `parent`, named `name`.
    static MessageConfirmModal& Create(engine::Node& parent, std::string name, UiContext ui, Style style = Style::Dark);

    MessageConfirmModal(UiContext ui, Style style) : Modal(std::move(ui)), style_(style) {}

    engine::Ref<TeskText> headerText, messageText;
    engine::Ref<TextButton> okButton, cancelButton, midButton, exitButton;
    engine::Ref<engine::Image> warningIconLeft, warningIconRight;
    engine::Ref<engine::ScrollView> contentScrollRect;
    // The key of the message on show, until the next SetupMessage.
    std::string contextKey;

    // The texts, buttons and icons of message `key`: an empty "ok" or "cancel" text hides that
    // button (a missing one shows the "INVALID KEY" text), a missing "mid" hides the middle one.
    void SetupMessage(const std::string& key);
    // Opens with the message scrolled to the top.
    void Activate(bool instant) override;
    void Deactivate(bool instant) override;

    // What the buttons do: raise the answer, then close.
    void Answer(const std::string& answer);
    // Escape: the cancel answer, or only a close when the message has no cancel button.
    void Cancel() override;

protected:
    void awake() override;

private:
    Style style_;
    DialogFrame frame_;
};

} // namespace game
