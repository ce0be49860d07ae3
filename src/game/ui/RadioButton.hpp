#pragma once
// One of a set of buttons among the same parent's children: pressing one makes it the active one
// and switches the others off. A `deactivatable` one also switches itself off when pressed again.
// The active look is the button's latched (activated) look.
#include "engine/scene/Event.hpp"
#include "game/ui/TextButton.hpp"

#include <string>

namespace game {

class RadioButton : public engine::Component {
public:
    std::string id;
    bool deactivatable = false;
    // The TeskButton on the same node, found at the first frame when not set.
    engine::Ref<TeskButton> button;
    engine::Event<> onActivate, onDeactivate;

    const std::string& Id() const { return id; }
    bool Activated() const;
    // Latches the look; raises nothing.
    void Activated(bool on);
    // Wired to the button's click.
    void OnPress();

    // A finished radio button: a text button with `label` and this component on its node.
    static RadioButton& Create(engine::Node& parent, std::string name, std::string label, std::string id,
                               UiContext ui, engine::Vec2 size = {300, 110});

protected:
    void start() override;
};

} // namespace game
