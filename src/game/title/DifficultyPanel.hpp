#pragma once
// The difficulty controls of the settings dialog's difficulty tab and of the difficulty dialog:
// one level (easy, normal, hard) and the aids (weighted dice, step back) or ironman, which rules
// the aids out and can only be chosen once unlocked ("tesk.dat"). Easy brings both aids, normal
// and hard neither; without the unlock the ironman box shows an open lock for hard without aids,
// a closed one otherwise, and never becomes ticked.
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"
#include "game/core/GameSettings.hpp"
#include "game/ui/UiContext.hpp"

namespace game {

class CheckBox;
class CheckBoxGroup;

class DifficultyPanel : public engine::Component {
public:
    enum class Level { Easy = 0, Normal = 1, Hard = 2 };

    // The rules on the record alone; `ironmanUnlocked` is the controller's flag.
    static void Choose(GameSettings& settings, Level level);
    static void SetIronman(GameSettings& settings, bool on);
    // What the refresh settles: ironman cleared without the unlock.
    static void Settle(GameSettings& settings, bool ironmanUnlocked);
    // The ironman box's icon without the unlock: "unlock02" for hard without aids, else "lock02".
    static const char* IronmanLockIcon(const GameSettings& settings);

    // Six rows in two columns under `node`, each `columnWidth` wide.
    DifficultyPanel(GameSettings& settings, const bool& ironmanUnlocked, UiContext ui, float columnWidth);

    engine::Ref<CheckBoxGroup> checksEasy, checksNormal, checksHard;
    engine::Ref<CheckBox> balancedDice, ironmanMode, stepBackOne;
    // A choice that a running game would only show after a reload (the level, step back).
    bool gameNeedsReloading = false;

    // The player's choices, as the boxes raise them.
    void ChooseLevel(Level level);
    void SetBalancedDice(bool on);
    void SetIronmanMode(bool on);
    void SetStepBackOne(bool on);
    // The boxes from the record, locks included.
    void Refresh();

protected:
    void awake() override;

private:
    GameSettings& settings_;
    const bool& ironmanUnlocked_;
    UiContext ui_;
    float columnWidth_;
};

} // namespace game
