#pragma once
// The difficulty dialog: the level and the aids or ironman (rules in DifficultyPanel), in the
// frame of the game's message dialogs. Closing writes the options into the current slot folder.
#include "engine/scene/Ref.hpp"
#include "game/dialogs/DialogFrame.hpp"
#include "game/ui/Modal.hpp"

namespace game {

class CheckBox;
class CheckBoxGroup;
class DifficultyPanel;
class TextButton;
struct GameContext;

class GameDifficultyModal : public Modal {
public:
    static GameDifficultyModal& Create(engine::Node& parent, GameContext& game);
    GameDifficultyModal(UiContext ui, GameContext& game);

    engine::Ref<TextButton> resumeBtn, cancelBtn;
    engine::Ref<CheckBoxGroup> checksEasy, checksNormal, checksHard;
    engine::Ref<CheckBox> balancedDice, ironmanMode, stepBackOne;
    engine::Ref<DifficultyPanel> difficulty;

    // The base, then the boxes from the options.
    void Activate(bool instant) override;
    // Escape closes as the corner's button does.
    void Cancel() override;

protected:
    void awake() override;

private:
    void close(bool cancel);

    GameContext& game_;
    DialogFrame frame_;
};

} // namespace game
