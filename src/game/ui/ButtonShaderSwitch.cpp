#include "game/ui/ButtonShaderSwitch.hpp"

#include "engine/platform/Log.hpp"

namespace game {

void ButtonShaderSwitch::start() {
    if (!button) {
        engine::Log::errorf("ButtonShaderSwitch: no button | ", node().path());
    } else {
        engine::Ref<ButtonShaderSwitch> self(this);
        button->onClick.addListener([self] {
            if (self && (!self->clickToggles || self->clickToggles(*self))) self->Toggle();
        });
    }
    UpdateGraphic();
}

void ButtonShaderSwitch::Value(bool on) {
    value = on;
    UpdateGraphic();
}

void ButtonShaderSwitch::Toggle() {
    value = !value;
    UpdateGraphic();
    onValueChanged.invoke(isMsgScreenFilterToggle ? messageIndexTag : filterIndex, value);
}

void ButtonShaderSwitch::UpdateGraphic() {
    if (engine::Image* image = onImage.get()) {
        if (buttonText) buttonText->TemplateText("");
        image->color = engine::Color{1, 1, 1, value ? 1.f : 0.25f};
    } else if (TeskText* text = buttonText.get()) {
        const std::string& shown = value ? textButtonStringOn : textButtonStringOff;
        if (!shown.empty()) text->TemplateText((usePrefix ? textButtonPrefix : std::string()) + shown);
    }
    if (TeskButton* b = button.get()) CheckBox::ApplyOnOffColors(*b, value ? alphaOn : alphaOff);
    const engine::Color main = value ? TeskText::COLOR2 : TeskText::COLOR1;
    if (TeskText* text = elementMainText.get()) text->color = main;
    if (engine::Image* image = elementMainImage.get()) {
        image->color = main;
        if (TeskButton* b = button.get()) b->node().setActive(value);
    }
}

ButtonShaderSwitch& ButtonShaderSwitch::Create(engine::Node& parent, std::string name, std::string caption,
                                               UiContext ui, float width) {
    CheckBox::Row row = CheckBox::BuildRow(parent, std::move(name), std::move(caption), std::move(ui), width);
    auto& toggle = row.node->addComponent<ButtonShaderSwitch>();
    toggle.button = row.box;
    toggle.buttonText = row.box->text;
    toggle.elementMainText = row.caption;
    toggle.UpdateGraphic();
    return toggle;
}

} // namespace game
