#pragma once
// Check boxes drawn with the icon font's checkbox icons. A `CheckBox` toggles on every click; a
// `CheckBoxGroup` member only switches on (whoever owns the group switches the others off).
#include "engine/scene/Event.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/TextButton.hpp"

#include <string>

namespace game {

class CheckBox : public engine::Component {
public:
    engine::Ref<TeskButton> button;
    engine::Ref<TeskText> buttonText;
    bool value = true;
    float alphaOn = 1, alphaOff = 0.25f;
    engine::Event<bool> onValueChanged;

    bool Value() const { return value; }
    // Redraws; raises nothing.
    void Value(bool on);
    void Toggle();
    void UpdateGraphic();

    // A finished check box: the box (a text button showing the icon) with `caption` to its right,
    // a row `width` wide and 110 high, centred in its parent.
    static CheckBox& Create(engine::Node& parent, std::string name, std::string caption, UiContext ui,
                            float width = 560);

protected:
    void start() override;
};

class CheckBoxGroup : public engine::Component {
public:
    engine::Ref<TeskButton> button;
    engine::Ref<TeskText> buttonText;
    bool value = true;
    engine::Event<bool> onValueChanged;

    bool Value() const { return value; }
    void Value(bool on);
    // Off: switches on, redraws and raises onValueChanged(true). Already on: nothing.
    void SwitchOn();
    void UpdateGraphic();

    static CheckBoxGroup& Create(engine::Node& parent, std::string name, std::string caption, UiContext ui,
                                 float width = 560);

protected:
    void start() override;
};

} // namespace game
