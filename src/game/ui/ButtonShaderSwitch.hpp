#pragma once
// The on/off switch of a filter entry in the feed and the coding screen: the checkbox icon (or an
// on-image) with the entry's text and picture in the bright colour while on, glowing and breathing,
// with a shine sweeping over it once each time it comes on. A click toggles it when `clickToggles`
// allows (the feed's and the coding screen's rule, supplied by those screens).
#include "engine/effects/Pulse.hpp"
#include "engine/effects/Shine.hpp"
#include "engine/effects/SoftUnderlay.hpp"
#include "engine/render/Image.hpp"
#include "engine/scene/Event.hpp"
#include "game/ui/CheckBox.hpp"

#include <functional>
#include <string>

namespace game {

class ButtonShaderSwitch : public engine::Component {
public:
    engine::Ref<TeskButton> button;
    engine::Ref<TeskText> buttonText;
    bool value = true;
    std::string textButtonPrefix = "<size=200%>";
    std::string textButtonStringOn = "$icon:checkbox_on";
    std::string textButtonStringOff = "$icon:checkbox_off";
    bool usePrefix = true;
    engine::Ref<TeskText> elementMainText;
    engine::Ref<engine::Image> elementMainImage;
    // Drawn instead of the icon text when set: white, faint while off.
    engine::Ref<engine::Image> onImage;
    // Lit while on; each one optional.
    engine::Ref<engine::Glow> glowEffect;
    engine::Ref<engine::Shadow> glowShadow;
    engine::Ref<engine::Pulse> glowAnimation;
    engine::Ref<engine::Image> glowImage;
    engine::Ref<engine::Shine> shine;
    float shinyDuration = 1;
    int messageIndexTag = 0;
    int filterIndex = 0;
    bool isMsgScreenFilterToggle = true;
    float alphaOn = 1, alphaOff = 0.25f;
    // The entry's index (the message's tag for a feed switch, else the filter's) and the new value.
    engine::Event<int, bool> onValueChanged;
    // Whether a click toggles now; unset, every click does.
    std::function<bool(const ButtonShaderSwitch&)> clickToggles;

    bool Value() const { return value; }
    // Redraws; raises nothing.
    void Value(bool on);
    void Toggle();
    void UpdateGraphic();

    // A finished switch: a check-box row whose caption is the entry's main text.
    static ButtonShaderSwitch& Create(engine::Node& parent, std::string name, std::string caption, UiContext ui,
                                      float width = 560);

protected:
    void start() override;

private:
    void drawEffects();
    engine::Routine shineOnce();
    engine::RoutineHandle shining_;
};

} // namespace game
