#pragma once
// The one input context: SDL events and injected ones (tests, input scripts) are queued and
// dispatched once per frame, before `Scene::step`, to the controls under the pointers, to the
// gesture detectors and, routed from the keyboard focus (Focus.hpp), to the controls.
//
// Pointers: the mouse is pointer 0, touch fingers get 1, 2, … (the lowest free id) while they
// touch. Positions are window drawable pixels (y down), high-DPI scaled from SDL's window points.
#include "engine/input/Focus.hpp"
#include "engine/input/Gestures.hpp"
#include "engine/input/PointerEvent.hpp"
#include "engine/input/TextInputTarget.hpp"
#include "engine/scene/Ref.hpp"

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Node;
class Scene;

class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Mouse, touch, wheel, keyboard, text and window focus events; others are ignored.
    void handleEvent(const SDL_Event& event);

    // Injected events, in drawable pixels.
    void pointerDown(int pointerId, Vec2 pixel);
    void pointerMove(int pointerId, Vec2 pixel);
    void pointerUp(int pointerId, Vec2 pixel);
    // Wheel steps at the mouse pointer; y positive scrolls up (away from the user).
    void wheel(Vec2 steps);
    // The mouse's right button: a press and release on one control clicks it with PointerButton::Right.
    void rightButtonDown(Vec2 pixel);
    void rightButtonUp(Vec2 pixel);
    void keyDown(SDL_Keycode key, uint16_t modifiers = KMOD_NONE, bool repeat = false);
    void keyUp(SDL_Keycode key);
    void text(std::string utf8);

    // Delivers everything queued since the last call, in arrival order.
    void dispatch(Scene& scene);

    // While locked (screen transitions) no pointer event reaches a control; running drags end as
    // cancelled and pointers that are down stay ignored until released. Gestures still see them.
    void setLocked(bool locked);
    bool locked() const { return locked_; }

    // Movement in pixels from the press point before a drag begins (and the click is off).
    float dragThreshold = 10;

    // Pointer state after the last dispatch.
    bool isPressed(int pointerId) const;
    // Whether the pointer is known: the mouse over the window, a finger touching.
    bool hasPointer(int pointerId) const { return pointers_.count(pointerId) != 0; }
    Vec2 position(int pointerId) const;
    int pressedCount() const;
    // The hit node under the pointer (the mouse's, or a touching finger's); null when none.
    Node* hovered(int pointerId) const;
    // Any pointer is dragging a control.
    bool dragging() const;

    // Keys held, and keys pressed during the events of the last dispatch.
    bool keyHeld(SDL_Keycode key) const { return held_.count(key) != 0; }
    bool keyPressed(SDL_Keycode key) const { return pressedThisFrame_.count(key) != 0; }

    // Keyboard focus (Focus.hpp): the focused stop, null when none. Setting one that cannot take
    // focus is refused with a log line; the ring's visibility stays as it is. A stop whose node has
    // a text input target gives that text focus too.
    FocusStop* focusedStop() const { return focused_.get(); }
    void setFocusedStop(FocusStop* stop);
    // A key was pressed since the last pointer press: the focus ring shows.
    bool focusVisible() const { return focusVisible_; }
    // The game's handler: key presses nobody from the focused control to its scope used.
    std::function<void(const KeyEvent&)> unhandledKey;

    // Text focus: the target must be a component; typed text goes to it. A pointer press outside
    // its node ends it; so does the component going away. A target's node with a focus stop is
    // focused with it; without one, the focused stop is cleared.
    void setTextFocus(TextInputTarget* target);
    void clearTextFocus() { setTextFocus(nullptr); }
    TextInputTarget* textFocus() const;

    // The system clipboard, with an in-process copy when the platform has none (headless runs).
    void setClipboardText(const std::string& text);
    std::string clipboardText() const;

    SwipeDetector& swipes() { return swipes_; }
    const Pinch& pinch() const { return pinch_.state(); }

private:
    struct Queued;
    struct PointerState;

    void dispatchPointer(Scene& scene, const Queued& q);
    void pressPointer(Scene& scene, PointerState& p);
    void releasePointer(Scene& scene, PointerState& p);
    void movePointer(PointerState& p);
    void updateHover(PointerState& p, Node* hit);
    void scroll(Scene& scene, Vec2 steps);
    void rightButton(Scene& scene, const Queued& q);
    void mouseLeft();
    void dispatchKey(Scene& scene, const Queued& q);
    bool editText(const Queued& q);
    bool routeKey(Scene& scene, const KeyEvent& e, bool fromTextField);
    // Keeps the focus inside the top scope, on a stop that can take it.
    void keepFocusValid(Scene& scene);
    void switchStop(FocusStop* stop);
    PointerEvent eventFor(PointerEventType type, const PointerState& p);
    void cancelDrag(PointerState& p);
    Component* textFocusComponent() const;

    // Window points to drawable pixels for the window of an SDL event.
    Vec2 pixelScale(Uint32 windowId);
    Vec2 drawableSize(Uint32 windowId);
    int pointerForFinger(SDL_FingerID finger, bool create);

    std::vector<Queued> queue_;
    std::map<int, std::unique_ptr<PointerState>> pointers_;
    std::map<SDL_FingerID, int> fingers_;
    bool locked_ = false;
    Ref<Node> rightPressed_; // the click target under the right button's press
    std::set<SDL_Keycode> held_;
    std::set<SDL_Keycode> pressedThisFrame_;
    std::weak_ptr<Component> textFocus_;
    TextInputTarget* textTarget_ = nullptr;
    Ref<FocusStop> focused_;
    Ref<FocusScope> topScope_;
    bool focusVisible_ = false;
    std::string clipboard_;
    SwipeDetector swipes_;
    PinchDetector pinch_;
    Vec2 lastDrawableSize_{1920, 1080};
};

} // namespace engine
