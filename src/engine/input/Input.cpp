/*
 * Queues pointer, wheel, key and text input as it arrives and plays it out in order, once per
 * dispatch. SDL events are converted to drawable pixels and enter by the same calls as injected
 * input. A pointer event runs a hit test, updates hover and is delivered to targets that were
 * mostly chosen at the press. A key goes to the text field, then up the tree from the focused
 * stop, then to the game's handler. Focus is checked again before each key press and at the end of
 * each dispatch. A lock holds back pointer delivery but leaves keys alone.
 */
#include "engine/input/Input.hpp"

#include "engine/input/HitTest.hpp"
#include "engine/input/PointerHandler.hpp"
#include "engine/platform/Log.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/Scene.hpp"

#include <algorithm>

namespace engine {

// One recorded input, read only at the next dispatch, so it owns its values, text included. Which
// fields carry meaning depends on the kind.
struct Input::Queued {
    enum class Kind { Down, Move, Up, RightDown, RightUp, Wheel, KeyDown, KeyUp, Text, MouseLeft, FocusLost };
    explicit Queued(Kind k, int id = 0, Vec2 at = {}) : kind(k), pointerId(id), pixel(at) {}
    Kind kind;
    int pointerId;
    Vec2 pixel; // the wheel's steps for Wheel
    SDL_Keycode key = SDLK_UNKNOWN;
    uint16_t modifiers = 0;
    bool repeat = false;
    std::string text;
};

// What is known of one pointer between events. Pointer 0, the mouse, may exist without being
// pressed, while a finger's entry is erased when it lifts. Nodes are held by Ref because handlers
// may destroy them between press and release.
struct Input::PointerState {
    int id = 0;
    Vec2 position{};
    Vec2 delta{};
    bool pressed = false;
    // Went down while locked, or was down when the lock came: nothing is delivered until released.
    bool ignored = false;
    Vec2 pressPosition{};
    double pressTime = 0;
    bool dragging = false;
    // Set at the press and cleared when a drag begins, so one press does not both drag and click.
    bool eligibleForClick = false;
    std::vector<Ref<Node>> hoverChain; // the hit node and its ancestors
    Ref<Node> pressHit, upTarget, clickTarget, dragTarget;
};

namespace {

bool interactable(const Node& node) { return Group::effectiveInteractable(node); }

// Leaves out disabled handlers, so a node that has no others is passed over when a target is
// looked up.
std::vector<PointerHandler*> handlersOf(const Node& node, PointerEventType type) {
    auto handlers = node.getComponents<PointerHandler>();
    std::erase_if(handlers, [type](PointerHandler* h) { return !h->enabled() || !h->listensTo(type); });
    return handlers;
}

// The nearest node from the hit upwards that listens to the event. A hit on a node that is not
// interactable is swallowed.
Node* targetFor(Node* hit, PointerEventType type) {
    if (!hit || !interactable(*hit)) return nullptr;
    for (Node* n = hit; n; n = n->parent()) {
        if (interactable(*n) && !handlersOf(*n, type).empty()) return n;
    }
    return nullptr;
}

// Listening to one of the three drag events is enough to own the drag; send then skips the
// handlers that do not listen to the other two.
Node* dragTargetFor(Node* hit) {
    if (!hit || !interactable(*hit)) return nullptr;
    for (Node* n = hit; n; n = n->parent()) {
        if (!interactable(*n)) continue;
        for (auto type : {PointerEventType::BeginDrag, PointerEventType::Drag, PointerEventType::EndDrag}) {
            if (!handlersOf(*n, type).empty()) return n;
        }
    }
    return nullptr;
}

// The list is gathered before the first call, so each handler is checked again: one called earlier
// may have destroyed or disabled it.
void send(Node* node, const PointerEvent& e) {
    if (!node || node->isDestroyed()) return;
    for (auto* handler : handlersOf(*node, e.type)) {
        if (!handler->isDestroyed() && handler->enabled()) handler->deliver(e);
    }
}

bool isSelfOrAncestor(const Node* ancestor, const Node* node) {
    for (const Node* n = node; n; n = n->parent()) {
        if (n == ancestor) return true;
    }
    return false;
}

// The stop a press on `hit` focuses: the nearest on it or above it that can take focus.
FocusStop* stopAt(Node& hit) {
    for (Node* n = &hit; n; n = n->parent()) {
        if (auto* stop = n->getComponent<FocusStop>(); stop && canTakeFocus(*stop)) return stop;
    }
    return nullptr;
}

// The stop `step` places from the focused one among `stops` (all of which can take focus); from
// outside them, Tab forward starts at the first and backward at the last.
FocusStop* stepFrom(const std::vector<FocusStop*>& stops, const FocusStop* focused, int step, bool wrap) {
    if (stops.empty()) return nullptr;
    const long n = long(stops.size());
    auto it = std::find(stops.begin(), stops.end(), focused);
    if (it == stops.end()) return step > 0 ? stops.front() : stops.back();
    long next = long(it - stops.begin()) + step;
    // C++ keeps the sign in a remainder, hence the second step: from index 0 of 5 going back, -1 %
    // 5 is -1, plus 5 is 4, the last stop.
    if (wrap) next = ((next % n) + n) % n;
    // Without wrap the clamp keeps focus on the first or last stop.
    return stops[size_t(std::clamp(next, 0L, n - 1))];
}

// -1 (back) or 1 (on) when a group moves on this key; 0 when it lets the key pass.
int groupStep(const FocusGroup& group, SDL_Keycode key) {
    const bool sideways = group.arrows != FocusGroup::Arrows::UpDown;
    const bool upright = group.arrows != FocusGroup::Arrows::LeftRight;
    switch (key) {
    case SDLK_LEFT: return sideways ? -1 : 0;
    case SDLK_RIGHT: return sideways ? 1 : 0;
    case SDLK_UP: return upright ? -1 : 0;
    case SDLK_DOWN: return upright ? 1 : 0;
    default: return 0;
    }
}

// Repeats are left out so that a held Enter activates once.
bool activates(const KeyEvent& e) {
    return !e.repeat && (e.key == SDLK_RETURN || e.key == SDLK_KP_ENTER || e.key == SDLK_SPACE);
}

// Copied before the call: a callback may replace itself.
template <typename F> void call(const F& f) {
    F copy = f;
    copy();
}

} // namespace

Input::Input() = default;
Input::~Input() = default;

// Injection ---------------------------------------------------------------------------------------

void Input::pointerDown(int pointerId, Vec2 pixel) { queue_.emplace_back(Queued::Kind::Down, pointerId, pixel); }
void Input::pointerMove(int pointerId, Vec2 pixel) { queue_.emplace_back(Queued::Kind::Move, pointerId, pixel); }
void Input::pointerUp(int pointerId, Vec2 pixel) { queue_.emplace_back(Queued::Kind::Up, pointerId, pixel); }
void Input::wheel(Vec2 steps) { queue_.emplace_back(Queued::Kind::Wheel, 0, steps); }
void Input::rightButtonDown(Vec2 pixel) { queue_.emplace_back(Queued::Kind::RightDown, 0, pixel); }
void Input::rightButtonUp(Vec2 pixel) { queue_.emplace_back(Queued::Kind::RightUp, 0, pixel); }

void Input::keyDown(SDL_Keycode key, uint16_t modifiers, bool repeat) {
    Queued q{Queued::Kind::KeyDown};
    q.key = key;
    q.modifiers = modifiers;
    q.repeat = repeat;
    queue_.push_back(std::move(q));
}

void Input::keyUp(SDL_Keycode key) {
    Queued q{Queued::Kind::KeyUp};
    q.key = key;
    queue_.push_back(std::move(q));
}

void Input::text(std::string utf8) {
    Queued q{Queued::Kind::Text};
    q.text = std::move(utf8);
    queue_.push_back(std::move(q));
}

// SDL ---------------------------------------------------------------------------------------------

Vec2 Input::drawableSize(Uint32 windowId) {
    // When the window is gone or reports no size, the last good size stands in, so touch positions
    // still have something to scale by.
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(window, &w, &h);
        if (w > 0 && h > 0) lastDrawableSize_ = {float(w), float(h)};
    }
    return lastDrawableSize_;
}

// Mouse events come in window coordinates, which differ from pixels on high-density screens: a
// window 800 wide with 1600 pixels gives a factor of 2.
Vec2 Input::pixelScale(Uint32 windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) return {1, 1};
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    Vec2 pixels = drawableSize(windowId);
    if (w <= 0 || h <= 0) return {1, 1};
    return {pixels.x / float(w), pixels.y / float(h)};
}

// Hands out the lowest free id from 1, as 0 is the mouse: with 1 and 3 taken, the next finger gets
// 2. Without `create` an unknown finger gives -1, and the caller drops its event.
int Input::pointerForFinger(SDL_FingerID finger, bool create) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!create) return -1;
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
    fingers_[finger] = id;
    return id;
}

void Input::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION: {
        // Touches also arrive as synthetic mouse events; the finger events are the ones we use.
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        Vec2 s = pixelScale(event.motion.windowID);
        pointerMove(0, {event.motion.x * s.x, event.motion.y * s.y});
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) return;
        Vec2 s = pixelScale(event.button.windowID);
        Vec2 pixel{event.button.x * s.x, event.button.y * s.y};
        if (event.button.button == SDL_BUTTON_RIGHT) {
            if (event.type == SDL_MOUSEBUTTONDOWN) rightButtonDown(pixel);
            else rightButtonUp(pixel);
            return;
        }
        if (event.button.button != SDL_BUTTON_LEFT) return;
        if (event.type == SDL_MOUSEBUTTONDOWN) pointerDown(0, pixel);
        else pointerUp(0, pixel);
        break;
    }
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
        // SDL reports a flipped wheel with its values negated; multiplying by -1 turns them back.
        float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        wheel({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // The mouse also arrives as a synthetic touch; pointer 0 covers it.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        Vec2 size = drawableSize(event.tfinger.windowID);
        // SDL gives finger positions as fractions of the window: 0.5 on a drawable 1200 wide is
        // pixel 600.
        Vec2 pixel{event.tfinger.x * size.x, event.tfinger.y * size.y};
        int id = pointerForFinger(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (id < 0) return;
        if (event.type == SDL_FINGERDOWN) pointerDown(id, pixel);
        else if (event.type == SDL_FINGERMOTION) pointerMove(id, pixel);
        else {
            pointerUp(id, pixel);
            // The id is free again at once, though the release is still queued. That works because
            // the queue keeps order: a new finger with the same id goes down after this one is
            // lifted.
            fingers_.erase(event.tfinger.fingerId);
        }
        break;
    }
    case SDL_WINDOWEVENT:
        // The mouse gone from the window points at nothing; keys let go while another window had
        // the keyboard never report their release.
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) queue_.emplace_back(Queued::Kind::MouseLeft);
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) queue_.emplace_back(Queued::Kind::FocusLost);
        break;
    case SDL_KEYDOWN: keyDown(event.key.keysym.sym, event.key.keysym.mod, event.key.repeat != 0); break;
    case SDL_KEYUP: keyUp(event.key.keysym.sym); break;
    case SDL_TEXTINPUT: text(event.text.text); break;
    default: break;
    }
}

// Dispatch ----------------------------------------------------------------------------------------

void Input::dispatch(Scene& scene) {
    // Both of these describe a single frame, so they are reset before the events that fill them
    // and can be read until the next dispatch.
    pressedThisFrame_.clear();
    pinch_.beginFrame();
    if (textTarget_ && !textFocus()) {
        // The focused field went away or was switched off.
        auto component = textFocus_.lock();
        auto* target = textTarget_;
        // Cleared before onFocusLost, so a handler asking for the text focus finds none. The
        // shared pointer taken above keeps the component alive through that call.
        textFocus_.reset();
        textTarget_ = nullptr;
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
        if (component && !component->isDestroyed()) target->onFocusLost();
    }
    // Events queued by handlers during this dispatch wait for the next frame.
    auto events = std::move(queue_);
    queue_.clear();
    for (size_t i = 0; i < events.size(); ++i) {
        const Queued& q = events[i];
        // A run of moves of one pointer only needs its last: each move costs a hit test.
        bool superseded = i + 1 < events.size() && events[i + 1].kind == Queued::Kind::Move &&
                          events[i + 1].pointerId == q.pointerId;
        // Only neighbouring moves merge, so a press still finds the move before it applied. No
        // distance is lost, as the delta is taken from the last handled position: moves from 10 to
        // 14 and then 20 give one delta of 10.
        if (q.kind == Queued::Kind::Move && superseded) continue;
        switch (q.kind) {
        case Queued::Kind::Down:
        case Queued::Kind::Move:
        case Queued::Kind::Up: dispatchPointer(scene, q); break;
        case Queued::Kind::RightDown:
        case Queued::Kind::RightUp: rightButton(scene, q); break;
        case Queued::Kind::Wheel: scroll(scene, q.pixel); break;
        case Queued::Kind::KeyDown:
        case Queued::Kind::KeyUp: dispatchKey(scene, q); break;
        case Queued::Kind::Text:
            if (auto* target = textFocus()) target->onTextInput(q.text);
            break;
        case Queued::Kind::MouseLeft: mouseLeft(); break;
        // Otherwise a key released elsewhere would count as held until it was pressed and released
        // here again.
        case Queued::Kind::FocusLost: held_.clear(); break;
        }
    }
    // Runs even in a frame without events, since game code can hide or disable the focused control
    // at any time.
    keepFocusValid(scene);
    // The scene may have changed under a resting mouse (a dialog opened): hover follows.
    if (auto it = pointers_.find(0); it != pointers_.end() && !locked_ && !it->second->ignored) {
        updateHover(*it->second, hitTest(scene.root(), it->second->position));
    }
}

void Input::dispatchPointer(Scene& scene, const Queued& q) {
    auto it = pointers_.find(q.pointerId);
    bool known = it != pointers_.end();
    // The mouse is exempt because it moves and hovers without a press.
    if (!known && q.kind != Queued::Kind::Down && q.pointerId != 0) return; // a finger we never saw go down
    if (!known) {
        it = pointers_.emplace(q.pointerId, std::make_unique<PointerState>()).first;
        it->second->id = q.pointerId;
        // Starts at the event's own position, so the first delta is zero rather than a jump from
        // the origin.
        it->second->position = q.pixel;
    }
    PointerState& p = *it->second;
    p.delta = q.pixel - p.position;
    p.position = q.pixel;

    switch (q.kind) {
    case Queued::Kind::Down:
        if (p.pressed) return; // a repeated press without a release
        p.pressed = true;
        p.pressPosition = q.pixel;
        p.pressTime = scene.time();
        p.dragging = false;
        p.eligibleForClick = true;
        // A press under a lock is still recorded as pressed, so that its release can be matched
        // and the pointer freed.
        p.ignored = locked_;
        p.delta = {};
        // The pressed flag is set above so that the count includes this pointer: a lone finger
        // reports 1, which is what starts a swipe.
        swipes_.pointerDown(q.pixel, scene.time(), pressedCount());
        if (!p.ignored) pressPointer(scene, p);
        break;
    case Queued::Kind::Move:
        if (locked_ || p.ignored) break;
        updateHover(p, hitTest(scene.root(), p.position));
        if (p.pressed) movePointer(p);
        break;
    case Queued::Kind::Up:
        if (!p.pressed) return;
        // Swipe listeners run before the release is delivered, so one that locks input also stops
        // the Up and the click.
        swipes_.pointerUp(q.pixel, scene.time(), scene.canvasScale());
        if (!p.ignored && !locked_) releasePointer(scene, p);
        p.pressed = false;
        p.ignored = false;
        p.dragging = false;
        if (p.id != 0) {
            // A lifted finger no longer points anywhere.
            if (!locked_) updateHover(p, nullptr);
            // The reference `p` dangles from here on; the code below reads only the map.
            pointers_.erase(p.id);
        }
        break;
    default: break;
    }

    Vec2 fingers[2];
    int count = 0;
    for (const auto& [id, state] : pointers_) {
        if (state->pressed && count < 2) fingers[count++] = state->position;
    }
    // Fed after the pressed flags have settled, so lifting one of two fingers ends the pinch with
    // this event.
    pinch_.update(fingers, count);
}

// The hit is the front of the hover chain, so hover must be updated first for it to be current.
// Over a node that is not interactable the chain is empty and the hit is null.
PointerEvent Input::eventFor(PointerEventType type, const PointerState& p) {
    PointerEvent e;
    e.type = type;
    e.pointerId = p.id;
    e.position = p.position;
    e.delta = p.delta;
    e.pressPosition = p.pressPosition;
    e.pressTime = p.pressTime;
    e.hit = p.hoverChain.empty() ? nullptr : p.hoverChain.front().get();
    e.pressed = p.pressHit.get();
    e.dragged = p.dragTarget.get();
    e.dragging = p.dragging;
    e.input = this;
    return e;
}

void Input::pressPointer(Scene& scene, PointerState& p) {
    Node* hit = hitTest(scene.root(), p.position);
    updateHover(p, hit);
    // Cleared before focus moves, so that focusChanged callbacks already see the ring as hidden.
    focusVisible_ = false;
    if (FocusStop* stop = hit ? stopAt(*hit) : nullptr) {
        setFocusedStop(stop);
    } else {
        // A press on the field's node or below it keeps the editing going; any other press ends
        // it.
        if (auto* component = textFocusComponent(); component && !(hit && isSelfOrAncestor(&component->node(), hit))) {
            clearTextFocus();
        }
        // A press beside the control clears its focus for good: it does not come back with the scope.
        if (FocusStop* old = focusedStop(); old && !(hit && isSelfOrAncestor(&old->node(), hit))) {
            if (auto* scope = scopeOf(old->node())) scope->remembered_.reset();
            switchStop(nullptr);
        }
    }
    // The press targets are stored before Down is sent, because eventFor reads the pressed and
    // dragged nodes from them.
    p.pressHit = hit;
    // The release goes where the press went, even if the control stopped being interactable.
    p.upTarget = targetFor(hit, PointerEventType::Up);
    p.clickTarget = targetFor(hit, PointerEventType::Click);
    p.dragTarget = dragTargetFor(hit);
    send(targetFor(hit, PointerEventType::Down), eventFor(PointerEventType::Down, p));
}

void Input::movePointer(PointerState& p) {
    // Reached when nothing under the press takes drags, or when the target has since been
    // destroyed. Without a drag the press stays eligible for a click however far it moves, as long
    // as it is released over the click target.
    if (!p.dragTarget) {
        p.dragging = false;
        return;
    }
    if (!p.dragging) {
        // Measured from the press, not the last move, so slow movement adds up: with a threshold
        // of 10, a pointer 6 across and 8 down has gone exactly 10 and starts the drag.
        if ((p.position - p.pressPosition).length() < dragThreshold) return;
        p.dragging = true;
        p.eligibleForClick = false;
        send(p.dragTarget.get(), eventFor(PointerEventType::BeginDrag, p));
        // A handler may have locked input or ended the drag.
        if (!p.dragging || !p.dragTarget) return;
    }
    // The move that starts a drag sends BeginDrag and then Drag, so a target gets the first
    // movement without waiting for another event.
    send(p.dragTarget.get(), eventFor(PointerEventType::Drag, p));
}

// Delivers Up, Click, Drop and EndDrag in that order. A handler may lock input at each step, which
// cancels the drag and marks the pointer ignored, so the state is read again before going on.
void Input::releasePointer(Scene& scene, PointerState& p) {
    Node* hit = hitTest(scene.root(), p.position);
    updateHover(p, hit);
    send(p.upTarget.get(), eventFor(PointerEventType::Up, p));
    if (p.ignored) return; // the up handler locked input
    if (Node* click = p.clickTarget.get();
        click && p.eligibleForClick && hit && isSelfOrAncestor(click, hit) && interactable(*click)) {
        send(click, eventFor(PointerEventType::Click, p));
    }
    if (!p.dragging || p.ignored) return;
    send(targetFor(hit, PointerEventType::Drop), eventFor(PointerEventType::Drop, p));
    if (!p.dragging) return; // cancelled by a lock from the drop handler
    // Cleared before EndDrag goes out: if that handler locks input, cancelDrag finds no drag and
    // does not send a second EndDrag.
    p.dragging = false;
    auto end = eventFor(PointerEventType::EndDrag, p);
    end.dragging = false;
    send(p.dragTarget.get(), end);
}

// Ends a drag without a drop. The flag is cleared first so that a handler calling back in cannot
// end it twice, and `cancelled` lets the target tell this from a normal end.
void Input::cancelDrag(PointerState& p) {
    if (!p.dragging) return;
    p.dragging = false;
    auto end = eventFor(PointerEventType::EndDrag, p);
    end.cancelled = true;
    send(p.dragTarget.get(), end);
}

// Compares the old and new chains from hit node to root and tells only the nodes that differ.
// Going from a button to a label in the same panel sends Exit to the button and Enter to the
// label, and nothing to the panel or the root.
void Input::updateHover(PointerState& p, Node* hit) {
    std::vector<Node*> now;
    if (hit && interactable(*hit)) {
        for (Node* n = hit; n; n = n->parent()) now.push_back(n);
    }
    std::vector<Node*> before;
    for (const auto& ref : p.hoverChain) {
        if (Node* n = ref.get()) before.push_back(n);
    }
    // The sizes differ when a node in the old chain has died, since `before` skips it; the chain
    // is then rebuilt although the living nodes match.
    if (now == before && now.size() == p.hoverChain.size()) return;
    // Replaced before any handler runs, so hovered() and the events' hit already give the new node
    // during Exit.
    p.hoverChain.clear();
    for (Node* n : now) p.hoverChain.emplace_back(n);
    auto contains = [](const std::vector<Node*>& list, Node* n) {
        return std::find(list.begin(), list.end(), n) != list.end();
    };
    for (Node* n : before) {
        if (!contains(now, n)) send(n, eventFor(PointerEventType::Exit, p));
    }
    for (Node* n : now) {
        if (!contains(before, n) && interactable(*n)) send(n, eventFor(PointerEventType::Enter, p));
    }
}

void Input::scroll(Scene& scene, Vec2 steps) {
    auto it = pointers_.find(0);
    // The wheel has no position of its own and uses the mouse's, so steps that come before the
    // mouse was seen, or after it left, go nowhere.
    if (locked_ || it == pointers_.end()) return;
    PointerState& mouse = *it->second;
    Node* hit = hitTest(scene.root(), mouse.position);
    auto e = eventFor(PointerEventType::Scroll, mouse);
    // Replaces the hit from the hover chain, which may be older than the scene as it is now.
    e.hit = hit;
    e.wheel = steps;
    send(targetFor(hit, PointerEventType::Scroll), e);
}

// Works apart from PointerState: the right button sends no Down or Up, moves no focus and starts
// no drag. A release sends a Click when it lands on the node that took the press or on one below
// it. Under a lock the pending press is dropped, so a release after unlocking does nothing.
void Input::rightButton(Scene& scene, const Queued& q) {
    if (locked_) {
        rightPressed_.reset();
        return;
    }
    Node* hit = hitTest(scene.root(), q.pixel);
    if (q.kind == Queued::Kind::RightDown) {
        rightPressed_ = targetFor(hit, PointerEventType::Click);
        return;
    }
    Node* target = rightPressed_.get();
    rightPressed_.reset();
    if (!target || !hit || !isSelfOrAncestor(target, hit) || !interactable(*target)) return;
    PointerEvent e;
    e.type = PointerEventType::Click;
    e.button = PointerButton::Right;
    e.position = e.pressPosition = q.pixel;
    e.hit = e.pressed = hit;
    e.pressTime = scene.time();
    e.input = this;
    send(target, e);
}

void Input::mouseLeft() {
    auto it = pointers_.find(0);
    // A button held while leaving keeps the drag: SDL goes on reporting the mouse outside.
    if (it == pointers_.end() || it->second->pressed) return;
    if (!locked_) updateHover(*it->second, nullptr);
    // Erased, not just unhovered, or the end of dispatch would hover again at the last known
    // position. The next move creates it afresh.
    pointers_.erase(it);
}

void Input::setLocked(bool locked) {
    if (locked_ == locked) return;
    // Changed before the handlers below are called, so one that locks again returns at once.
    locked_ = locked;
    if (!locked) return;
    for (auto& [id, p] : pointers_) {
        if (p->pressed) {
            cancelDrag(*p);
            // Stays set after unlocking, until the release, so a press caught by the lock does not
            // come back to life halfway.
            p->ignored = true;
        }
        updateHover(*p, nullptr);
    }
}

// Pointer state -----------------------------------------------------------------------------------

bool Input::isPressed(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second->pressed;
}

Vec2 Input::position(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() ? it->second->position : Vec2{};
}

// Includes pointers that a lock has made ignored, as they are still physically down.
int Input::pressedCount() const {
    return int(std::count_if(pointers_.begin(), pointers_.end(), [](const auto& p) { return p.second->pressed; }));
}

Node* Input::hovered(int pointerId) const {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || it->second->hoverChain.empty()) return nullptr;
    return it->second->hoverChain.front().get();
}

bool Input::dragging() const {
    return std::any_of(pointers_.begin(), pointers_.end(), [](const auto& p) { return p.second->dragging; });
}

// Keyboard ----------------------------------------------------------------------------------------

void Input::dispatchKey(Scene& scene, const Queued& q) {
    if (q.kind == Queued::Kind::KeyUp) {
        held_.erase(q.key);
        return;
    }
    held_.insert(q.key);
    // A repeat keeps the key held but is not a new press, so a key held for many frames shows up
    // here once.
    if (!q.repeat) pressedThisFrame_.insert(q.key);
    keepFocusValid(scene); // an earlier event of this frame may have opened or closed a scope
    // Set after the check on purpose. With the ring hidden until now, setting it earlier would let
    // the check focus the first stop of a newly opened scope, and this same Tab would then move on
    // to the second.
    focusVisible_ = true;
    // Read before the field gets the key, because its Enter may end the editing; routeKey must
    // still know that the key began in a field.
    const bool editing = textFocus() != nullptr;
    if (editText(q)) return;
    const KeyEvent e{q.key, q.modifiers, q.repeat, this};
    if (!routeKey(scene, e, editing) && unhandledKey) unhandledKey(e);
}

// True means the key is used up; false lets it go on to routing, as when the field declines an
// editing key.
bool Input::editText(const Queued& q) {
    TextInputTarget* target = textFocus();
    if (!target) return false;
    bool command = (q.modifiers & (KMOD_CTRL | KMOD_GUI)) != 0;
    TextKeyPress press;
    press.select = (q.modifiers & KMOD_SHIFT) != 0;
    // Ctrl counts both as command and as word, so Ctrl+Left finds no case in the command switch
    // and goes on below to move by a word.
    press.word = (q.modifiers & (KMOD_CTRL | KMOD_ALT)) != 0;
    if (command) {
        switch (q.key) {
        case SDLK_a: return target->onTextKey({TextKey::SelectAll});
        case SDLK_c:
        case SDLK_x: {
            std::string selected = target->selectedText();
            // With nothing selected the clipboard keeps its content, yet the key is still used up
            // and does not reach a shortcut.
            if (selected.empty()) return true;
            setClipboardText(selected);
            if (q.key == SDLK_x) target->deleteSelection();
            return true;
        }
        case SDLK_v:
            if (auto pasted = clipboardText(); !pasted.empty()) target->onTextInput(pasted);
            return true;
        default: break;
        }
    }
    switch (q.key) {
    case SDLK_BACKSPACE: press.key = TextKey::Backspace; break;
    case SDLK_DELETE: press.key = TextKey::Delete; break;
    case SDLK_LEFT: press.key = TextKey::Left; break;
    case SDLK_RIGHT: press.key = TextKey::Right; break;
    case SDLK_UP: press.key = TextKey::Up; break;
    case SDLK_DOWN: press.key = TextKey::Down; break;
    case SDLK_HOME: press.key = TextKey::Home; break;
    case SDLK_END: press.key = TextKey::End; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: press.key = TextKey::Enter; break;
    case SDLK_ESCAPE: press.key = TextKey::Escape; break;
    // The letter a (97) falls in the range and stays with the field. Tab (9) lies below space and
    // F1 carries the scancode bit, so both go on to routing and Tab can leave the field.
    default:
        // Character keys arrive as text too: they are the field's, not shortcuts.
        return !command && (q.key & SDLK_SCANCODE_MASK) == 0 && q.key >= SDLK_SPACE && q.key != SDLK_DELETE;
    }
    return target->onTextKey(press);
}

// Relies on keepFocusValid having just run, which set the top scope and made sure the focused stop
// lies in it. The climb therefore starts inside the scope and meets its root.
bool Input::routeKey(Scene& scene, const KeyEvent& e, bool fromTextField) {
    FocusScope* scope = topScope_.get();
    Node& scopeRoot = scope ? scope->node() : scene.root();
    FocusStop* stop = focusedStop();
    for (Node* n = stop ? &stop->node() : &scopeRoot; n; n = n->parent()) {
        for (auto* handler : n->getComponents<KeyHandler>()) {
            if (handler->enabled() && handler->handleKey(e)) return true;
        }
        // The Enter that ended a field's editing does not start it again.
        if (stop && n == &stop->node() && activates(e) && stop->activate && !fromTextField) {
            call(stop->activate);
            return true;
        }
        if (auto* group = n->getComponent<FocusGroup>(); stop && group && group->enabled()) {
            if (int step = groupStep(*group, e.key)) {
                std::vector<FocusStop*> members = scopeStops(scopeRoot);
                // Nested groups are flattened: each usable stop below this node within the scope
                // is a member, however deep it sits. The nearest group that handles the arrow
                // wins, as the climb ends there.
                std::erase_if(members, [n](FocusStop* s) { return !canTakeFocus(*s) || !isSelfOrAncestor(n, &s->node()); });
                setFocusedStop(stepFrom(members, stop, step, group->wrap));
                // Used even when focus stays put at an end that does not wrap, so the arrow does
                // not move a group further up.
                return true;
            }
        }
        // Nodes below the scope's root leave Tab and Escape alone and pass the key to their
        // parent.
        if (n != &scopeRoot) continue;
        if (e.key == SDLK_TAB && !e.command()) {
            std::vector<FocusStop*> stops = scopeStops(scopeRoot);
            std::erase_if(stops, [](FocusStop* s) { return !canTakeFocus(*s); });
            if (FocusStop* next = stepFrom(stops, stop, e.shift() ? -1 : 1, true)) setFocusedStop(next);
            // Used even when no stop can take focus, so Tab does not reach the game from an empty
            // scope.
            return true;
        }
        // Repeats are skipped so that holding Escape closes one dialog and not the whole stack
        // beneath it.
        if (e.key == SDLK_ESCAPE && !e.repeat && scope && scope->cancel) {
            call(scope->cancel);
            return true;
        }
        // The climb ends here, which keeps handlers outside the top scope from seeing keys meant
        // for a modal.
        return false;
    }
    return false;
}

// Afterwards the focused stop lies in the top scope and can take focus, or nothing is focused,
// unless a callback changed things again. It first deals with a stop that lost its place, then
// fills an empty focus, but only when the top scope has just changed.
void Input::keepFocusValid(Scene& scene) {
    FocusScope* top = topFocusScope(scene.root());
    const bool topChanged = topScope_.get() != top;
    topScope_ = top;
    if (FocusStop* stop = focusedStop()) {
        // Works without a scope too: both sides are then null for a stop that sits in none, and
        // focus stays.
        if (scopeOf(stop->node()) != top) {
            switchStop(nullptr); // its scope remembers it
        } else if (!canTakeFocus(*stop)) {
            // While the ring shows, focus moves on to the next stop that can take it.
            FocusStop* next = nullptr;
            if (focusVisible_) {
                std::vector<FocusStop*> all = scopeStops(top ? top->node() : scene.root());
                auto at = std::find(all.begin(), all.end(), stop);
                // Starts just after the lost stop and wraps, leaving the stop itself out: with 4
                // stops and index 2 it tries 3, 0 and 1. The list holds unusable stops too, which
                // is why the lost one can be found in it.
                for (size_t k = 1; !next && k < all.size(); ++k) {
                    FocusStop* candidate = all[(size_t(at - all.begin()) + k) % all.size()];
                    if (canTakeFocus(*candidate)) next = candidate;
                }
            }
            // With no candidate this is null and clears the focus.
            setFocusedStop(next);
        }
    }
    // Requiring a new top scope keeps a focus that a press cleared from coming back on the next
    // frame.
    if (focusedStop() || !topChanged || !top) return;
    // A scope back on top gets its focus back; a new one its first stop, while the ring shows.
    if (FocusStop* back = top->remembered_.get(); back && canTakeFocus(*back)) {
        setFocusedStop(back);
    } else if (focusVisible_) {
        std::vector<FocusStop*> stops = scopeStops(top->node());
        auto first = std::find_if(stops.begin(), stops.end(), [](FocusStop* s) { return canTakeFocus(*s); });
        if (first != stops.end()) setFocusedStop(*first);
    }
}

void Input::setFocusedStop(FocusStop* stop) {
    if (stop && !canTakeFocus(*stop)) {
        Log::error("Input: " + stop->node().path() + " cannot take focus now; focus unchanged");
        return;
    }
    // The stop switches before the text focus. setTextFocus switches to the same stop again, which
    // does nothing as it is already focused.
    switchStop(stop);
    auto* text = stop ? stop->node().getComponent<TextInputTarget>() : nullptr;
    if (text) setTextFocus(text);
    else if (textFocus()) clearTextFocus();
}

// Moves the focus without touching the text focus; setFocusedStop and setTextFocus keep the two in
// step. Passing null leaves the scope's remembered stop alone, which is what lets a scope restore
// it later.
void Input::switchStop(FocusStop* stop) {
    FocusStop* old = focusedStop();
    if (old == stop) return;
    // Changed before the callbacks, so the one told that focus left can already ask where it went.
    focused_ = stop;
    if (old) {
        old->focused_ = false;
        if (old->focusChanged) old->focusChanged(false);
    }
    if (!stop) return;
    stop->focused_ = true;
    if (auto* scope = scopeOf(stop->node())) scope->remembered_ = stop;
    if (stop->focusChanged) stop->focusChanged(true);
}

// The raw text target cannot tell whether it is still alive; the weak pointer beside it can, so
// textFocus asks here before handing the target out.
Component* Input::textFocusComponent() const {
    auto component = textFocus_.lock();
    if (!component || component->isDestroyed() || !component->isActiveAndEnabled()) return nullptr;
    return component.get();
}

TextInputTarget* Input::textFocus() const { return textFocusComponent() ? textTarget_ : nullptr; }

void Input::setTextFocus(TextInputTarget* target) {
    // A target is an interface and has no lifetime of its own to watch; the cast finds the
    // component whose weak pointer can be kept.
    auto* component = target ? dynamic_cast<Component*>(target) : nullptr;
    if (target && !component) {
        Log::error("Input: a text focus target must be a component; focus unchanged");
        return;
    }
    if (component) {
        auto* stop = component->node().getComponent<FocusStop>();
        // A field without a usable stop clears the focused stop, so that keys do not act on
        // another control while the user types.
        switchStop(stop && canTakeFocus(*stop) ? stop : nullptr);
    }
    TextInputTarget* current = textFocus();
    if (current == target) return;
    // Both are cleared before onFocusLost, so the old field no longer counts as focused while it
    // reacts.
    textFocus_.reset();
    textTarget_ = nullptr;
    // Without SDL's video subsystem the focus still moves and only SDL's text input calls are
    // skipped.
    bool video = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (current) current->onFocusLost();
    if (!target) {
        if (video) SDL_StopTextInput();
        return;
    }
    textFocus_ = component->weak_from_this();
    textTarget_ = target;
    if (video) SDL_StartTextInput();
    target->onFocusGained(*this);
}

void Input::setClipboardText(const std::string& text) {
    // A copy is kept in any case, so copy and paste work within the program when SDL's clipboard
    // is not available.
    clipboard_ = text;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

std::string Input::clipboardText() const {
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        std::string result = text ? text : "";
        // SDL allocates the text and expects SDL_free; it was copied into the string first, and
        // freeing null is harmless.
        SDL_free(text);
        return result;
    }
    // Also reached when SDL's clipboard holds no text: the last text copied here is returned.
    return clipboard_;
}

} // namespace engine
