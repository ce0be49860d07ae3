/*
 * Maps pointer positions and keys to one value from 0 to 1 and moves the fill and handle to match.
 * Pointer input goes through setFromPointer and keys through the handler made in start; both end
 * in Value, which clamps, redraws and then raises onValueChanged. Create builds the whole row and
 * hands the slider its fill and handle, which are held as Refs and checked before use.
 */
#include "game/ui/Slider.hpp"

#include "engine/input/Focus.hpp"
#include "engine/input/Input.hpp"
#include "engine/motion/Tweens.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Panel.hpp"
#include "engine/ui/Build.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/TeskText.hpp"

#include <algorithm>

namespace game {
namespace {

constexpr float kRowHeight = 110, kBarHeight = 24, kHandleSize = 64;
constexpr float kCaptionShare = 0.36f, kValueWidth = 120;
constexpr float kHeldScale = 1.25f;

} // namespace

Slider::Slider(UiContext ui)
    : engine::PointerHandler(engine::PointerEvents::press() | engine::PointerEvents::drag()), ui(std::move(ui)) {}

void Slider::start() {
    engine::FocusStop* stop = node().getComponent<engine::FocusStop>();
    if (!stop) stop = &node().addComponent<engine::FocusStop>();
    stop->ringRadius = kBarHeight;
    stop_ = *stop;
    engine::Ref<Slider> self(this);
    // The handler checks the focus itself, so a key meant for another control returns false. The
    // four keys return true even when the value is already at an end.
    node().addComponent<engine::KeyHandler>().onKey = [self](const engine::KeyEvent& e) {
        Slider* s = self.get();
        if (!s || !s->interactable || !s->stop_ || !s->stop_->focused()) return false;
        switch (e.key) {
        case SDLK_LEFT: s->Value(s->value_ - s->keyStep, true); return true;
        case SDLK_RIGHT: s->Value(s->value_ + s->keyStep, true); return true;
        case SDLK_HOME: s->Value(0, true); return true;
        case SDLK_END: s->Value(1, true); return true;
        default: return false;
        }
    };
    // Must follow the assignment of stop_: it passes a flag set before the first frame on to the
    // stop.
    Interactable(interactable);
    redraw();
}

void Slider::Value(float value, bool notify) {
    value = std::clamp(value, 0.f, 1.f);
    // Compared after clamping: at 1, a step of 0.05 asks for 1.05, becomes 1 again and raises
    // nothing.
    const bool changed = value != value_;
    value_ = value;
    redraw();
    if (changed && notify) onValueChanged.invoke(value_);
}

void Slider::Interactable(bool on) {
    interactable = on;
    if (engine::FocusStop* stop = stop_.get()) stop->setEnabled(on);
}

void Slider::onPointerDown(const engine::PointerEvent& e) {
    if (!interactable) return;
    if (stop_ && e.input) e.input->setFocusedStop(stop_.get());
    ui.playEffect(0);
    if (engine::Graphic* h = handle.get()) engine::tween::scale(h->node(), {kHeldScale, kHeldScale}, 0.1f);
    setFromPointer(e);
}

void Slider::onDrag(const engine::PointerEvent& e) { setFromPointer(e); }

// Does not ask for interactable, so a slider switched off while held still shrinks its handle
// back.
void Slider::onPointerUp(const engine::PointerEvent&) {
    if (engine::Graphic* h = handle.get()) engine::tween::scale(h->node(), {1, 1}, 0.1f);
}

void Slider::setFromPointer(const engine::PointerEvent& e) {
    if (!interactable) return;
    const engine::Rect r = node().rect().rect;
    if (r.w <= 0) return;
    // r.x is the left edge in local space. On a track 456 wide, a press 114 from that edge gives
    // 0.25; a drag past either end is clamped in Value.
    Value((node().worldToLocal(e.position).x - r.x) / r.w, true);
}

void Slider::redraw() {
    if (engine::Panel* f = fill.get()) f->node().rect().anchorMax = {value_, 1};
    if (engine::Graphic* h = handle.get()) {
        // Equal anchors make a point, so the handle moves without being stretched; the fill spans
        // 0 to value_ and grows instead.
        h->node().rect().anchorMin = {value_, 0.5f};
        h->node().rect().anchorMax = {value_, 0.5f};
    }
}

Slider::Row Slider::Create(engine::Node& parent, std::string name, std::string caption, UiContext ui, float width) {
    using namespace engine::ui;
    Row row{};
    engine::Node& node = build(parent, std::move(name)).size(width, kRowHeight);
    row.node = &node;
    const float captionWidth = width * kCaptionShare;
    auto text = [](TeskText& t) {
        t.color = palette::cyan;
        t.setFontSize(36);
        t.setCharacterSpacing(2);
        t.verticalAlign = engine::VerticalAlign::Middle;
    };
    build(node, "caption").anchors({0, 0}, {0, 1}).pivot(Left).size(captionWidth, 0).with<TeskText>([&](TeskText& t) {
        text(t);
        t.TemplateText(std::move(caption));
    }).bind(row.caption);
    build(node, "value").anchors({1, 0}, {1, 1}).pivot(Right).size(kValueWidth, 0).with<TeskText>([&](TeskText& t) {
        text(t);
        t.setAlignment(engine::TextAlign::Right);
        t.SetAll("$0", std::vector<std::string>{"0"});
    }).bind(row.valueText);

    engine::Panel* fillPanel = nullptr;
    engine::Image* knob = nullptr;
    // Half a handle of room at both ends, so the handle never covers the caption or the value.
    const float trackWidth = width - captionWidth - kValueWidth - 2 * kHandleSize;
    // At the default width of 1100 the caption ends at 396 and the track runs from 428 to 884, 456
    // wide. The handle's centre stays on the track, so at 0 its left edge just meets the caption.
    build(node, "track").anchor(Left).pivot(Left).at(captionWidth + kHandleSize / 2, 0).size(trackWidth, kRowHeight)
        .with<Slider>(std::move(ui)).bind(row.slider)
        .children([&](engine::Node& track) {
            build(track, "bar").anchors({0, 0.5f}, {1, 0.5f}).size(0, kBarHeight).with<engine::Panel>([](engine::Panel& p) {
                p.color = palette::deepTeal;
                p.cornerRadius = kBarHeight / 2;
                p.borderWidth = 4;
                p.borderColor = engine::Color::rgba(0x0B6163FF);
            }).children([&](engine::Node& bar) {
                build(bar, "fill").anchors({0, 0}, {0, 1}).pivot(Left).size(0, 0).with<engine::Panel>([](engine::Panel& p) {
                    p.color = palette::mint;
                    p.cornerRadius = kBarHeight / 2;
                }).bind(fillPanel);
            });
            build(track, "handle").anchor({0, 0.5f}).size(kHandleSize, kHandleSize).with<engine::Image>("Images/ui/slider-handle")
                .bind(knob);
        });
    // The slider was made before its own children, so the Refs can only be set now; the redraw
    // then places the handle without waiting for start.
    row.slider->fill = *fillPanel;
    row.slider->handle = engine::Ref<engine::Graphic>(static_cast<engine::Graphic*>(knob));
    row.slider->redraw();
    return row;
}

} // namespace game
