#pragma once
// Hugo's profile for the level: who he is this week and the two biases he falls for. Opened by the
// room's profile card, the coding screen's profile button and the intro tutorial, which waits at
// its step 8 for it to open and at step 9 for it to close.
#include "game/dialogs/DialogFrame.hpp"
#include "game/ui/Modal.hpp"

#include <array>

namespace engine {
class Image;
}

namespace game {

class TitleController;

class ProfileScreenModal : public Modal {
public:
    static ProfileScreenModal& Create(engine::Node& parent, UiContext ui, TitleController& controller);

    ProfileScreenModal(UiContext ui, TitleController& controller) : Modal(std::move(ui)), controller_(controller) {}

    engine::Ref<TextButton> cancelButton;
    engine::Ref<TeskText> profileText;
    // The level's two bias badges.
    std::array<engine::Ref<engine::Image>, 2> biasImageList;
    std::array<engine::Ref<TeskText>, 2> biasTextList;

    // The level's profile text and its two biases (2·level − 1 and 2·level).
    void SetupLevel(int level);
    // Ignored after a game over; at tutorial step 8 the tutorial moves on to 9.
    void Activate(bool instant) override;
    void Deactivate(bool instant) override;
    // The close button (and Escape): "cancel", the room's profile glow off, at tutorial step 9 the
    // next instruction.
    void Cancel() override;

protected:
    void awake() override;

private:
    TitleController& controller_;
    DialogFrame frame_;
};

} // namespace game
