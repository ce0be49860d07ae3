#pragma once
// A scene at the reference size (one canvas unit is one pixel) with helpers to place boxes and
// to record the pointer events they receive.
#include "engine/input/Input.hpp"
#include "engine/input/PointerHandler.hpp"
#include "engine/scene/Scene.hpp"

#include <string>
#include <vector>

namespace testing_input {

using namespace engine;

// Canvas point (origin at the centre, y up) to window pixel.
inline Vec2 px(float x, float y) { return {960 + x, 540 - y}; }

inline Node& box(Node& parent, const std::string& name, Vec2 centre, Vec2 size) {
    Node& n = parent.addChild(name);
    n.rect().anchoredPosition = centre;
    n.rect().sizeDelta = size;
    return n;
}

inline const char* eventName(PointerEventType t) {
    switch (t) {
    case PointerEventType::Down: return "down";
    case PointerEventType::Up: return "up";
    case PointerEventType::Click: return "click";
    case PointerEventType::Enter: return "enter";
    case PointerEventType::Exit: return "exit";
    case PointerEventType::BeginDrag: return "begin";
    case PointerEventType::Drag: return "drag";
    case PointerEventType::EndDrag: return "end";
    case PointerEventType::Drop: return "drop";
    case PointerEventType::Scroll: return "scroll";
    }
    return "?";
}

// Logs "<node>:<event>" for every event it listens to; cancelled drag ends log "end(cancelled)".
struct Recorder : PointerHandler {
    std::vector<std::string>* log;
    std::vector<PointerEvent> events;
    Recorder(std::vector<std::string>* l, PointerEvents listens = PointerEvents::all())
        : PointerHandler(listens), log(l) {}
    void record(const PointerEvent& e) {
        events.push_back(e);
        log->push_back(node().name() + ":" + eventName(e.type) + (e.cancelled ? "(cancelled)" : ""));
    }
    void onPointerDown(const PointerEvent& e) override { record(e); }
    void onPointerUp(const PointerEvent& e) override { record(e); }
    void onPointerClick(const PointerEvent& e) override { record(e); }
    void onPointerEnter(const PointerEvent& e) override { record(e); }
    void onPointerExit(const PointerEvent& e) override { record(e); }
    void onBeginDrag(const PointerEvent& e) override { record(e); }
    void onDrag(const PointerEvent& e) override { record(e); }
    void onEndDrag(const PointerEvent& e) override { record(e); }
    void onDrop(const PointerEvent& e) override { record(e); }
    void onScroll(const PointerEvent& e) override { record(e); }
};

struct InputFixture {
    Scene scene;
    Input input;
    std::vector<std::string> log;

    // Dispatches what was injected and runs one frame, as the game loop does.
    void frame(float dt = 1.f / 60) {
        input.dispatch(scene);
        scene.step(dt);
    }
    std::vector<std::string> takeLog() { return std::exchange(log, {}); }
};

} // namespace testing_input
