#pragma once
// The credits: two pages, the developer's and the publisher's, that the next and previous buttons
// (and the arrow keys) cross-fade between; OK, the corner's close and Escape close it.
#include "game/dialogs/DialogFrame.hpp"
#include "game/ui/Modal.hpp"

namespace engine {
class Group;
}

namespace game {

struct GameContext;

class CreditsModal : public Modal {
public:
    static CreditsModal& Create(engine::Node& parent, GameContext& game);
    explicit CreditsModal(UiContext ui);

    static constexpr float kPageFade = 0.3f;

    engine::Ref<TextButton> creditsOkButton, creditsCancelButton, nextButton, previousButton;
    engine::Ref<engine::Group> developer, publisher;
    int step = 1;
    const int maxStep = 2;

    // Raise "ok" or "cancel" and close.
    void Ok();
    void Cancel() override;
    // Fades the shown page out and the other in, unless a switch is running.
    void SwitchPage();
    bool switching() const { return isRunning(switch_); }

protected:
    void awake() override;

private:
    engine::Routine switchPage();
    void close(const char* answer);

    DialogFrame frame_;
    engine::RoutineHandle switch_;
};

} // namespace game
