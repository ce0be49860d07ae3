#pragma once
// Controls receive pointer events through handler components. The hit goes to the topmost node that
// carries an enabled handler or a `HitBlocker`; each event then goes to the nearest node, from the
// hit upwards, with a handler that listens to that event type. So a button inside a scroll view takes
// the clicks while drags reach the scroll view above it.
#include "engine/input/PointerEvent.hpp"
#include "engine/scene/Node.hpp"

#include <functional>

namespace engine {

// How a handler's node takes part in hit-testing:
// Stop: the node is hit and hides whatever lies below it (the default).
// Pass: the node is never hit itself, yet gets the events that bubble up from a hit below it.
enum class HitMode : uint8_t { Stop, Pass };

class PointerHandler : public Component {
public:
    explicit PointerHandler(PointerEvents listensTo, HitMode hitMode = HitMode::Stop)
        : Component(Kind::PointerHandler), listensTo_(listensTo), hitMode_(hitMode) {}

    virtual bool listensTo(PointerEventType type) const { return listensTo_.has(type); }
    HitMode hitMode() const { return hitMode_; }
    void setHitMode(HitMode mode) { hitMode_ = mode; }

    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
    virtual void onDrop(const PointerEvent&) {}
    virtual void onScroll(const PointerEvent&) {}

    // Calls the hook for `e.type`.
    void deliver(const PointerEvent& e);

private:
    PointerEvents listensTo_;
    HitMode hitMode_;
};

// Handlers as plain callbacks: `node.addComponent<PointerCallbacks>().click = [&](auto&) { … };`.
// It listens to exactly the events whose callback is set.
class PointerCallbacks : public PointerHandler {
public:
    using Callback = std::function<void(const PointerEvent&)>;
    PointerCallbacks() : PointerHandler(PointerEvents::all()) {}

    Callback down, up, click, enter, exit, beginDrag, drag, endDrag, drop, scroll;

    bool listensTo(PointerEventType type) const override;

    void onPointerDown(const PointerEvent& e) override { call(down, e); }
    void onPointerUp(const PointerEvent& e) override { call(up, e); }
    void onPointerClick(const PointerEvent& e) override { call(click, e); }
    void onPointerEnter(const PointerEvent& e) override { call(enter, e); }
    void onPointerExit(const PointerEvent& e) override { call(exit, e); }
    void onBeginDrag(const PointerEvent& e) override { call(beginDrag, e); }
    void onDrag(const PointerEvent& e) override { call(drag, e); }
    void onEndDrag(const PointerEvent& e) override { call(endDrag, e); }
    void onDrop(const PointerEvent& e) override { call(drop, e); }
    void onScroll(const PointerEvent& e) override { call(scroll, e); }

private:
    static void call(const Callback& f, const PointerEvent& e) {
        if (f) f(e);
    }
};

// Takes the hit and delivers nothing: modal backdrops that keep clicks off what lies below.
class HitBlocker : public Component {
public:
    HitBlocker() : Component(Kind::HitBlocker) {}
};

} // namespace engine
