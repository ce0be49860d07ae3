#pragma once
// Keyboard focus and key routing. `Input` keeps one focused stop and routes every key press.
//
// A control becomes a focus stop with a `FocusStop` component on the node it draws: set
// `activate` to what its click does (Enter and Space call it), and `focusChanged` when it shows a
// focused state of its own. Focus never rests on a stop that cannot take it (`canTakeFocus`): its
// node hidden (inactive, a canvas switched off, fully transparent), not interactable (a group), or
// the stop disabled (`setEnabled(false)`, what a disabled control does). When the focused stop
// loses that, focus moves on to the next stop while the ring shows, and clears otherwise.
//
// A screen or a modal becomes a focus scope with a `FocusScope` on its root; `cancel` is what
// Escape does there (a modal closes, a screen goes back). The topmost scope is the one drawn last
// among those that are shown and interactable; keys and Tab act in it alone. A stop belongs to
// its nearest scope; without any scope the scene root acts as one (without a cancel). When a scope
// stops being the top one its focused stop is remembered, and focused again when it is back on top.
//
// Tab and Shift+Tab cycle through the top scope's stops in tree order, lower `FocusStop::order`
// first. A `FocusGroup` on a parent makes the stops below it one arrow-navigable set: the arrows it
// declares move focus to the previous or next one (radio buttons, spinners, lists).
//
// A key press goes, until someone uses it: to the text field that has text focus (it keeps typing
// and its editing keys); then from the focused node (the top scope's root when nothing is
// focused) up through its ancestors to the scope's root, where on each node the `KeyHandler`s are
// asked first, then the focused stop takes Enter/Space, a group its arrows, and the scope's root
// Tab and Escape; last to `Input::unhandledKey`, the game's handler.
//
// The focus ring (FocusRing.hpp) shows only after a key was pressed, until the next pointer press.
// A pointer press on a stop focuses it quietly, so Tab goes on from there; a press elsewhere clears focus.
#include "engine/scene/Node.hpp"
#include "engine/scene/Ref.hpp"

#include <SDL.h>

#include <functional>
#include <vector>

namespace engine {

class Input;

struct KeyEvent {
    SDL_Keycode key = SDLK_UNKNOWN;
    uint16_t modifiers = KMOD_NONE;
    bool repeat = false;
    Input* input = nullptr;

    bool shift() const { return (modifiers & KMOD_SHIFT) != 0; }
    // Ctrl, or cmd on macOS.
    bool command() const { return (modifiers & (KMOD_CTRL | KMOD_GUI)) != 0; }
};

class FocusStop : public Component {
public:
    // Enter or Space while focused: controls wire it to their click.
    std::function<void()> activate;
    // Focus arrived (true) or left (false).
    std::function<void(bool focused)> focusChanged;
    // Tab order within the scope: lower first, equal orders in tree order.
    int order = 0;
    // The corner radius of the control's outline, in canvas units, which the ring follows at its
    // distance; negative: that of the rounded panel on the stop's node or, failing that, on one of
    // its children (a button's backdrop), else 24.
    float ringRadius = -1;

    bool focused() const { return focused_; }

private:
    friend class Input;
    bool focused_ = false;
};

class FocusGroup : public Component {
public:
    enum class Arrows { LeftRight, UpDown, All };
    // Left/Up go to the previous stop, Right/Down to the next; the other arrows pass on.
    Arrows arrows = Arrows::LeftRight;
    // Past the last stop to the first, and back.
    bool wrap = true;
};

class FocusScope : public Component {
public:
    // Escape while this is the top scope; unset, Escape passes on to the game's handler.
    std::function<void()> cancel;
    // Comes back on top afresh: the stop last focused in it is not brought back (a dialog that
    // opens with a new message).
    void forget() { remembered_.reset(); }

private:
    friend class Input;
    Ref<FocusStop> remembered_;
};

// Takes the keys routed through its node; `onKey` answers whether it used the key (which ends the
// routing). Derived handlers may override `handleKey` instead.
class KeyHandler : public Component {
public:
    std::function<bool(const KeyEvent&)> onKey;
    virtual bool handleKey(const KeyEvent& e) { return onKey && onKey(e); }
};

// Whether the stop can be focused now: live, enabled, its node drawn, interactable and not fully
// transparent.
bool canTakeFocus(const FocusStop& stop);
// The topmost scope that is shown and interactable, in drawing order; null when there is none.
FocusScope* topFocusScope(Node& root);
// The nearest enabled scope on the node or above it; null when none (the scene root's).
FocusScope* scopeOf(const Node& node);
// Every stop of the scope rooted at `scopeRoot`, the ones that cannot take focus too, in Tab order.
std::vector<FocusStop*> scopeStops(Node& scopeRoot);

} // namespace engine
