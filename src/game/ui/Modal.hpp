#pragma once
// A dialog. It slides up from below over what is active and fades in; several may be open at
// once, drawn in their scene order. The opener learns the answer through `onAction`: "ok",
// "cancel" or "mid", raised by the dialog's buttons.
#include "engine/effects/BlurredBackdrop.hpp"
#include "engine/scene/Event.hpp"
#include "game/ui/View.hpp"

#include <optional>
#include <string>

namespace game {

class Modal : public View {
public:
    // Carries the answer.
    using ModalActionEvent = engine::Event<const std::string&>;

    explicit Modal(UiContext context = {}) : View(std::move(context)) {}

    static constexpr float transitionDuration = 0.5f;
    // Unset until the first request, then whether the dialog is open.
    std::optional<bool> Activated;
    ModalActionEvent onAction;

    // Opens: the opening sound (unless channel 1 plays another effect than 0), then the in-flight rule.
    virtual void Activate(bool instant);
    // Closes, unless already closed (a dialog never opened is closed all the same, which is how the
    // start-up hides them): the closing sound, heard even when the in-flight rule refuses.
    virtual void Deactivate(bool instant);
    virtual void DoActivate(bool instant);
    virtual void DoDeactivate(bool instant);
    // What Escape does while the dialog is on top: an open dialog closes and answers "cancel". A
    // dialog whose cancel button does something else overrides it to do the same.
    virtual void Cancel();

    // "True", "False", or empty when unset.
    std::string ActivatedText() const;

    // A backdrop over everything behind the dialog that keeps clicks off it, made the dialog's
    // first child; the dialogs that have one call this while they build. Opening, it shows a
    // blurred copy of what lies behind (rising at speed 2) when the "blur" setting is on, the
    // plain dimmed backdrop at once otherwise; closing ends the blur at speed 2, or at once.
    engine::BlurredBackdrop& addBackdrop();
    engine::BlurredBackdrop* backdrop() const { return backdrop_.get(); }

protected:
    void cancelByKey() override { Cancel(); }

private:
    void openingSound() const;
    void showBackdrop();
    void hideBackdrop(bool instant);

    engine::Ref<engine::BlurredBackdrop> backdrop_;
};

} // namespace game
