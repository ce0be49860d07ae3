#pragma once
// After a week, the Mother of Hens offers two thoughts to keep: a tip, and two different options
// drawn from the level's current bias. In each level she shows its first bias, then its second,
// then the general set, and starts over; the turn is kept per level in the setting "mother_round".
// Either choice closes her and, half a second later, leads to what comes next.
#include "game/ui/Modal.hpp"

#include <random>
#include <string>

namespace game {

class TeskText;
class TextButton;
class TitleController;
struct GameContext;

class MotherOfHensModal : public Modal {
public:
    static MotherOfHensModal& Create(engine::Node& parent, const GameContext& context);

    MotherOfHensModal(TitleController& controller, UiContext ui);

    // How many option texts each bias index has (0: the general set, 2L-1 and 2L: level L's).
    static constexpr int optCountPerBias[11] = {6, 3, 3, 3, 2, 4, 4, 3, 4, 3, 3};

    engine::Ref<TeskText> headerText, optionAText, optionBText;
    engine::Ref<TextButton> optionAButton, optionBButton;
    bool optAhighlight = true, optBhighlight = false;
    int optA = 1, optB = 1;
    // The bias index shown last.
    int bias = 0;
    std::string contextKey;
    std::mt19937 random{std::random_device{}()};

    // The tip (tip_01 the first time ever), the level's next bias and two of its options; the turn
    // is saved with the settings.
    void SetupMessage(const std::string& key);
    // Opens with option A highlighted.
    void Activate(bool instant) override;
    // Two different option numbers from [min, max).
    void RandomizeTwoDifferent(int min, int max);

    // Half a second after the choice: the what-next question comes (LevelFlow asks it).
    engine::Event<> onWhatNext;

protected:
    void awake() override;

private:
    void buildDialog();
    void highlight(bool a, bool on);
    void Choose();
    engine::Routine reveal();

    TitleController& controller_;
    engine::RoutineHandle reveal_;
};

} // namespace game
