#pragma once
// The one button class every control of the game is built on. It keeps the selection state of a
// selectable control (normal, highlighted, pressed, selected, disabled) from the pointer, the
// keyboard focus and its interactable flags, and queues every request to change its look: once a
// frame the last request is drawn by `DoStateTransitionDebounced`, which the derived buttons
// implement (this class draws nothing). A left click raises `onClick` and, one frame later, plays
// the click sound; a right click raises `onRightClick`.
//
// Every button is a keyboard focus stop (unless `focusable` is cleared before its first frame):
// Enter and Space run the scripted `Click`, focus arriving and leaving is its selection, and its hit
// area is at least 96 canvas units on its short side.
#include "engine/input/Focus.hpp"
#include "engine/input/PointerHandler.hpp"
#include "engine/math/Math.hpp"
#include "engine/scene/Event.hpp"
#include "game/ui/UiContext.hpp"

#include <optional>

namespace game {

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

// The colours a derived button reads for each state, and how long its changes take.
struct ColorBlock {
    engine::Color normalColor{1, 1, 1, 1};
    engine::Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    engine::Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    engine::Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    engine::Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    // The state's colour times the multiplier.
    engine::Color forState(SelectionState state) const;
};

class TeskButton : public engine::PointerHandler {
public:
    // The click sound goes to `ui`'s audio manager; without one the button is silent.
    explicit TeskButton(UiContext ui = {});

    UiContext ui;

    engine::Event<> onClick, onRightClick, onHover, onHoverOff;
    // Keyboard focus arrived (true) or left (false).
    engine::Event<bool> onSelectionChanged;

    // The latched look (drawn as pressed).
    bool activated = false;
    bool externGroupHighlight = false;
    // A repeating highlight is running.
    bool flash = false;
    // Play the click sound after a left click.
    bool clicksound = true;
    // The control's own switch; the groups above it can also make it non-interactable.
    bool interactable = true;
    // Takes keyboard focus; read at the first frame.
    bool focusable = true;
    ColorBlock colors;

    bool Activated() const { return activated; }
    void Activated(bool value);
    bool ExternGroupHighlight() const { return externGroupHighlight; }
    void ExternGroupHighlight(bool value);

    // Enabled, on an active node, switched interactable and not held back by a group.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const { return state_; }

    // A scripted press: shown pressed, then released, then pressed for real (keyboard activation).
    virtual void Click(engine::PointerButton button = engine::PointerButton::Left);
    virtual void StartHighlightAnimation(float t);
    virtual void StopHighlightAnimation();
    virtual void DoHighlightAnimation(int repetitions);
    void RemoteEnable() { setEnabled(true); }

    // Queues a change of look; the last request of a frame is the one drawn.
    void DoStateTransition(SelectionState state, bool instant);

    // Keyboard focus arriving and leaving (the selection of the control).
    virtual void OnSelect();
    virtual void OnDeselect();

    void onPointerDown(const engine::PointerEvent& e) override;
    void onPointerUp(const engine::PointerEvent& e) override;
    void onPointerClick(const engine::PointerEvent& e) override;
    void onPointerEnter(const engine::PointerEvent& e) override;
    void onPointerExit(const engine::PointerEvent& e) override;

protected:
    // Draws the look of `state`; at once when `instant`, else animated over the fade duration.
    virtual void DoStateTransitionDebounced(SelectionState state, bool instant);

    void start() override;
    void update(float dt) override;
    void onEnable() override;
    void onDisable() override;

    // The press itself: right raises onRightClick, left raises onClick and plays the click sound.
    void Press(engine::PointerButton button);

private:
    SelectionState evaluateState() const;
    // The focus stop takes focus exactly while the button is interactable.
    void syncFocusStop();
    // Re-evaluates the state and queues a transition when it changed; returns the state before.
    SelectionState refreshState();
    engine::Routine clickRoutine(engine::PointerButton button);
    engine::Routine highlightLoop(float t);
    engine::Routine highlightTimes(int repetitions);
    void playClickSoundNextFrame();

    SelectionState state_ = SelectionState::Normal;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
    engine::Ref<engine::FocusStop> focusStop_;
    std::optional<SelectionState> queuedState_;
    bool queuedInstant_ = false;
};

} // namespace game
