/*
 * Keeps an on/off value and redraws a row's icon, caption, picture and light effects from it.
 * Clicks pass through the optional clickToggles rule to Toggle, which flips the value, redraws and
 * then raises the event, while Value(bool) only stores and redraws. UpdateGraphic is the single
 * drawing path and ends in drawEffects, which also starts or stops the shine routine. Create wires
 * up a check-box row with its effects.
 */
#include "game/ui/ButtonShaderSwitch.hpp"

#include "engine/platform/Log.hpp"

namespace game {

void ButtonShaderSwitch::start() {
    if (!button) {
        engine::Log::errorf("ButtonShaderSwitch: no button | ", node().path());
    } else {
        engine::Ref<ButtonShaderSwitch> self(this);
        button->onClick.addListener([self] {
            // The rule is asked for clicks only; code that calls Toggle directly bypasses it.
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
    // Raised last, so a listener that reads Value() gets the new state.
    onValueChanged.invoke(isMsgScreenFilterToggle ? messageIndexTag : filterIndex, value);
}

void ButtonShaderSwitch::UpdateGraphic() {
    if (engine::Image* image = onImage.get()) {
        // The image replaces the icon text, so the text is emptied to keep both from being drawn.
        if (buttonText) buttonText->TemplateText("");
        image->color = engine::Color{1, 1, 1, value ? 1.f : 0.25f};
    } else if (TeskText* text = buttonText.get()) {
        const std::string& shown = value ? textButtonStringOn : textButtonStringOff;
        // An empty string for a state leaves the text as it was.
        if (!shown.empty()) text->TemplateText((usePrefix ? textButtonPrefix : std::string()) + shown);
    }
    if (TeskButton* b = button.get()) CheckBox::ApplyOnOffColors(*b, value ? alphaOn : alphaOff);
    const engine::Color main = value ? TeskText::COLOR2 : TeskText::COLOR1;
    if (TeskText* text = elementMainText.get()) text->color = main;
    if (engine::Image* image = elementMainImage.get()) {
        image->color = main;
        // With a picture set, the box itself is shown only while the switch is on.
        if (TeskButton* b = button.get()) b->node().setActive(value);
    }
    drawEffects();
}

void ButtonShaderSwitch::drawEffects() {
    if (engine::Glow* g = glowEffect.get()) g->setEnabled(value);
    if (engine::Shadow* s = glowShadow.get()) s->setEnabled(value);
    if (engine::Pulse* p = glowAnimation.get()) {
        // Checks running() so that a redraw in the same state does not restart the animation.
        if (value && !p->running()) p->play();
        else if (!value && p->running()) p->stop();
    }
    if (engine::Image* g = glowImage.get()) g->color.a = value ? 216 / 255.f : 180 / 255.f;
    engine::Shine* s = shine.get();
    if (!s) return;
    if (!value) {
        // Stopping the routine skips its last step, so the shine has to be switched off here.
        stopRoutine(shining_);
        s->setEnabled(false);
    } else if (!isRunning(shining_) && node().activeInHierarchy()) {
        shining_ = startRoutine(shineOnce());
    }
}

engine::Routine ButtonShaderSwitch::shineOnce() {
    // Needs shine to be set, which drawEffects has checked. The local reference is tested again
    // after the waits, because the effect may be gone by then.
    engine::Ref<engine::Shine> s = shine;
    s->duration = shinyDuration;
    s->setEnabled(true); // switching it on starts the sweep
    co_await engine::wait(shinyDuration / 2);
    co_await engine::wait(shinyDuration / 2);
    if (s) s->setEnabled(false);
}

ButtonShaderSwitch& ButtonShaderSwitch::Create(engine::Node& parent, std::string name, std::string caption,
                                               UiContext ui, float width) {
    CheckBox::Row row = CheckBox::BuildRow(parent, std::move(name), std::move(caption), std::move(ui), width);
    auto& toggle = row.node->addComponent<ButtonShaderSwitch>();
    toggle.button = row.box;
    toggle.buttonText = row.box->text;
    toggle.elementMainText = row.caption;
    // The box has the switch's own glow, and its icon breathes and shines.
    engine::Node& box = row.box->node();
    row.box->glow = false;
    toggle.glowEffect = box.addComponent<engine::Glow>();
    toggle.glowShadow = box.addComponent<engine::Shadow>();
    engine::Node& icon = row.box->text->node();
    toggle.glowAnimation = icon.addComponent<engine::Pulse>();
    auto& sweep = icon.addComponent<engine::Shine>();
    sweep.cornerRadius = 16;
    sweep.setEnabled(false);
    toggle.shine = sweep;
    // Has to follow the wiring above, so that the effects take on the initial value, which is on
    // by default.
    toggle.UpdateGraphic();
    return toggle;
}

} // namespace game
