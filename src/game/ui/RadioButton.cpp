/*
 * Keeps a set of buttons to one latched member: a click runs OnPress, which looks up the radio
 * buttons among the parent's children at that moment, so one added later joins the set by itself.
 * The latched state lives in the TeskButton, and this component only reads and sets it.
 */
#include "game/ui/RadioButton.hpp"

#include "engine/input/Focus.hpp"
#include "engine/platform/Log.hpp"

namespace game {

void RadioButton::start() {
    if (!button) button = node().getComponent<TeskButton>();
    if (!button) {
        engine::Log::errorf("RadioButton: no button on ", node().path());
        return;
    }
    // The set is one stop for Tab; the arrows move within it.
    if (engine::Node* parent = node().parent(); parent && !parent->getComponent<engine::FocusGroup>()) {
        parent->addComponent<engine::FocusGroup>().arrows = engine::FocusGroup::Arrows::All;
    }
    engine::Ref<RadioButton> self(this);
    button->onClick.addListener([self] {
        if (self) self->OnPress();
    });
}

bool RadioButton::Activated() const { return button && button->Activated(); }

void RadioButton::Activated(bool on) {
    if (button) button->Activated(on);
}

void RadioButton::OnPress() {
    if (Activated() && deactivatable) {
        Activated(false);
        onDeactivate.invoke();
        return;
    }
    engine::Node* parent = node().parent();
    auto group = parent ? parent->getComponentsInImmediateChildren<RadioButton>() : std::vector<RadioButton*>{this};
    // Events follow child order, not off before on. With A before B and B active, pressing A
    // raises A's onActivate and then B's onDeactivate; pressing B while A is active raises A's
    // onDeactivate first.
    for (RadioButton* radio : group) {
        if (radio == this) {
            // Goes on rather than returning, so others latched from code are still switched off.
            if (Activated()) continue;
            Activated(true);
            onActivate.invoke();
        } else if (radio->Activated()) {
            radio->Activated(false);
            radio->onDeactivate.invoke();
        }
    }
}

RadioButton& RadioButton::Create(engine::Node& parent, std::string name, std::string label, std::string id,
                                 UiContext ui, engine::Vec2 size) {
    TextButton& button = TextButton::Create(parent, std::move(name), std::move(label), std::move(ui), size);
    auto& radio = button.node().addComponent<RadioButton>();
    radio.id = std::move(id);
    radio.button = button;
    return radio;
}

} // namespace game
