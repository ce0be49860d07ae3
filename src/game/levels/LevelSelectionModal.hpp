#pragma once
// The week of Hugo's life to play: five level cards side by side, each with its title and the two
// biases of its profile (each opens its entry in the codex). A level opens once the level before it
// was won; the card of the level to play next is highlighted and marked. Choosing a level starts it
// without the tutorials. Over the title, whose buttons and logo fade while it is open.
//
//   levelSelectionModal
//     backdrop, window: headerText, exitButton, level1 … level5 (focus, lvl0KButton with its lock,
//                       title, biases, lvl0KA_BiasButton, lvl0KB_BiasButton), nextImage
#include "game/persistence/SettingsFiles.hpp"
#include "game/ui/Modal.hpp"

#include <array>

namespace engine {
class Image;
}

namespace game {

class TextButton;
class TitleController;
struct GameContext;

// What the settings say of the five levels: `locked[k]` for level k (index 0 unused, level 1 always
// open) from "lvl2_locked" … "lvl5_locked", and the level "next_lvl" names.
struct LevelLocks {
    std::array<bool, 6> locked{false, false, true, true, true, true};
    int next = 1;
    static LevelLocks Read(const SettingsMap& settings);
};

class LevelSelectionModal : public Modal {
public:
    static LevelSelectionModal& Create(engine::Node& parent, GameContext& game);

    explicit LevelSelectionModal(GameContext& game);

    static constexpr int kLevels = 5;
    // Index = level (0 unused).
    std::array<engine::Ref<TextButton>, kLevels + 1> lvlButtons;
    std::array<std::array<engine::Ref<TextButton>, 2>, kLevels + 1> biasButtons;
    std::array<engine::Ref<engine::Node>, kLevels + 1> lvlLockedImages, lvlFocusImages;
    engine::Ref<engine::Node> nextImage;
    engine::Ref<TextButton> exitButton;
    // The mirror of the settings, refreshed by RefreshLocksAndFocus.
    std::array<bool, kLevels + 1> lvlLocked{false, false, true, true, true, true};
    int nextLevel = 1;

    // Opens over the title (its buttons and logo fade out) with the locks and the highlight read afresh.
    void Activate(bool instant) override;
    // Closes; the title's buttons and logo fade back in.
    void Deactivate(bool instant) override;
    // After a won week: the title comes back, then this dialog opens.
    engine::Routine DelayedActivate();
    // The lock badges, which cards take a press, and the highlight with its marker on the next level.
    void RefreshLocksAndFocus();
    // The level button: the tutorials off, the level started, this dialog closed.
    void ChooseLevel(int level);

protected:
    void awake() override;

private:
    void buildDialog();
    void buildLevel(engine::Node& window, int level);
    void openBias(int biasIndex);
    void fadeTitle(float alpha);

    GameContext& game_;
    TitleController& controller_;
};

} // namespace game
