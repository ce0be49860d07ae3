#pragma once
// The level card: the week's picture and title, shown for a moment while a level is continued or
// played again, over a dimmed (or blurred) game.
//
//   restartLevelModal
//     backdrop, levels (card1 … card5), levelText
#include "engine/motion/Routine.hpp"
#include "game/ui/Modal.hpp"

#include <array>

namespace game {

class TeskText;
class TitleController;
struct GameContext;

class RestartLevelModal : public Modal {
public:
    static RestartLevelModal& Create(engine::Node& parent, const GameContext& context);

    RestartLevelModal(TitleController& controller, UiContext ui);

    // One card per level, in level order.
    std::array<engine::Ref<engine::Node>, 5> levels;
    // Template value 0: the level's title.
    engine::Ref<TeskText> levelText;
    float FadeOutDelay = 0.5f;
    float LoadingDelay = 0.5f;

    // Shows only the card of the controller's level, titled.
    void ShowLevelCard();
    // A continued game: one frame, then the card for `LoadingDelay`.
    engine::Routine ActivateForContinue();
    // A replay: after `initDelay` the card, then after `LoadingDelay` Hugo's room comes in under it.
    engine::Routine DelayedActivate(float initDelay);

protected:
    void awake() override;

private:
    TitleController& controller_;
};

} // namespace game
