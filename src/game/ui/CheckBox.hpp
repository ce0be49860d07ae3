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
    // The row every check-box-like control is built from: the box (a text button showing the
    // icon) on the left, the caption beside it, `width` wide and 110 high, centred in its parent.
    struct Row {
        engine::Node* node;
        TextButton* box;
        TeskText* caption;
    };
    static Row BuildRow(engine::Node& parent, std::string name, std::string caption, UiContext ui, float width);
    // The button's colours at `alpha` (on or off), with the fade of check boxes.
    static void ApplyOnOffColors(TeskButton& button, float alpha);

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

    // A finished check box: a row with `caption`.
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
