#pragma once
// A value from 0 to 1 on a horizontal track: pressed or dragged anywhere along the track, or
// stepped by the arrow keys (Home and End for the ends) while it has the keyboard focus. The fill
// grows from the left up to the handle.
#include "engine/input/PointerHandler.hpp"
#include "engine/scene/Event.hpp"
#include "engine/scene/Ref.hpp"
#include "game/ui/UiContext.hpp"

#include <string>

namespace engine {
class FocusStop;
class Graphic;
class Panel;
} // namespace engine

namespace game {

class TeskText;

class Slider : public engine::PointerHandler {
public:
    explicit Slider(UiContext ui = {});

    UiContext ui;

    // One arrow key press.
    float keyStep = 0.05f;
    // Off: neither pointer nor keys move it, and it takes no focus.
    bool interactable = true;
    engine::Ref<engine::Panel> fill;
    engine::Ref<engine::Graphic> handle;
    engine::Event<float> onValueChanged;

    float Value() const { return value_; }
    // Clamped to 0..1; redraws and raises onValueChanged when the value changed, unless `notify` is off.
    void Value(float value, bool notify = false);
    void Interactable(bool on);

    void onPointerDown(const engine::PointerEvent& e) override;
    void onDrag(const engine::PointerEvent& e) override;
    void onPointerUp(const engine::PointerEvent& e) override;

    // A finished slider row `width` wide and 110 high, centred in its parent: the caption on the
    // left, the track (the slider's node: a press anywhere on it, as tall as the row, moves the
    // handle there), and the value's text (`valueText`, "$0") on the right.
    struct Row {
        engine::Node* node;
        Slider* slider;
        TeskText* caption;
        TeskText* valueText;
    };
    static Row Create(engine::Node& parent, std::string name, std::string caption, UiContext ui, float width = 1100);

protected:
    void start() override;

private:
    void setFromPointer(const engine::PointerEvent& e);
    void redraw();

    float value_ = 0;
    engine::Ref<engine::FocusStop> stop_;
};

} // namespace game
