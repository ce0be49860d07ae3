/*
 * Builds green labels under a parent node and sets them moving when they start. The factory
 * functions lay out a label, add the component that drives it and only then fill in its fields,
 * which `start()` reads later to launch the tweens. The two sticky kinds share one rule for state
 * changes, and it takes over the same `activeTween` that `start()` uses for the arrival fade, so
 * the label's alpha has one writer at a time. Callbacks written here hold checked references,
 * because a container can be cleared while they wait.
 */
#include "game/ui/FloatyText.hpp"

#include "engine/motion/Tweens.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/Scene.hpp"
#include "game/ui/TooltipOnHover.hpp"

#include <algorithm>

namespace game {
namespace {

constexpr engine::Color kGreen = engine::Color::rgba(0x8DC63FFF);
constexpr float kHoverFade = 0.3f;

// A node at (x, y) from the parent's pivot, scaled, holding a label in the floating texts' green.
TeskText& placeLabel(engine::Node& parent, const char* name, float x, float y, float scale, float fontSize,
                     float spacing) {
    engine::Node& n = parent.addChild(name);
    n.rect().anchorAt(parent.rect().pivot);
    n.rect().anchoredPosition = {x, y};
    // The height follows the font, so size 40 gives a rect 56 high.
    n.rect().sizeDelta = {200, fontSize * 1.4f};
    n.rect().scale = {scale, scale};
    auto& text = n.addComponent<TeskText>();
    text.color = kGreen;
    text.setFontSize(fontSize);
    text.setCharacterSpacing(spacing);
    text.setAlignment(engine::TextAlign::Center);
    text.verticalAlign = engine::VerticalAlign::Middle;
    return text;
}

// Starts from the alpha the label has now, so a fade that replaces an unfinished one carries on
// without a jump. The callback tests its reference at each step, as the label may be destroyed
// before the tween ends.
engine::TweenHandle fadeText(TeskText& text, float to, float duration) {
    engine::Ref<TeskText> ref(text);
    return engine::tween::value(text, text.color.a, to, duration, [ref](float a) {
        if (ref) ref->color = ref->color.withAlpha(a);
    });
}

// The sticky texts' look: the first transition is skipped (the arrival fade runs then), then the
// text lights up while highlighted or pressed and goes back to `faded` otherwise.
void stickyLook(SelectionState state, TeskText* text, engine::TweenHandle& active, bool& firstSkipped, float faded) {
    if (!firstSkipped) {
        firstSkipped = true;
        return;
    }
    if (!text) return;
    const bool lit = state == SelectionState::Highlighted || state == SelectionState::Pressed;
    // The old fade has to stop first, or two tweens would write the same alpha. This also cuts the
    // arrival fade short when the pointer comes early.
    active.kill();
    active = fadeText(*text, lit ? 1 : faded, kHoverFade);
}

// Looks at direct children only and skips those without a `T`, so clearing one sticky kind leaves
// the other kind and any other content in place.
template <typename T> void destroyAllOf(engine::Node& container, bool clearTooltips) {
    const auto children = container.children();
    for (const auto& child : children) {
        if (!child->getComponent<T>()) continue;
        if (auto* tip = clearTooltips ? child->getComponent<TooltipOnHover>() : nullptr) tip->GetContentCallback = nullptr;
        child->destroy();
    }
}

} // namespace

// --- FloatyText -----------------------------------------------------------------------------------

FloatyText& FloatyText::Create(std::string text, engine::Node& parent, float duration, float offsetX, float offsetY,
                               float scale, engine::TextAlign alignment) {
    // `scale` enlarges the font and not the node: 1.5 gives a font size of 60 and a rect 84 high,
    // at node scale 1.
    TeskText& label = placeLabel(parent, "Floaty Text", offsetX, offsetY, 1, 40 * scale, 8);
    label.setAlignment(alignment);
    label.AutoSize(TeskText::AutoSizing::anyWidth);
    label.TemplateText(std::move(text));
    engine::Node& n = label.node();
    // `start()` fades this group without checking that it exists, so it has to be added here.
    n.addComponent<engine::Group>().blocksHits = false;
    auto& floaty = n.addComponent<FloatyText>();
    floaty.duration = duration;
    return floaty;
}

// Rise and fade last the same `duration`, and the end of the fade destroys the node.
void FloatyText::start() {
    engine::Node& n = node();
    engine::tween::anchoredY(n, n.rect().anchoredPosition.y + kRise, duration);
    engine::Ref<engine::Node> self(n);
    engine::tween::fade(*n.getComponent<engine::Group>(), 0, duration).onComplete([self] {
        if (self) self->destroy();
    });
}

// --- FloatyTextSticky -----------------------------------------------------------------------------

FloatyTextSticky& FloatyTextSticky::Create(std::string text, engine::Node& parent, float duration, float offsetX,
                                           float offsetY, float moveX, float moveY, float startScale, float endScale,
                                           UiContext ui) {
    // Read before `ui` is moved into the component below.
    const float size = ui.isOn("big_fonts") ? 48 : 36;
    TeskText& label = placeLabel(parent, "Floaty Text", offsetX, offsetY, startScale, size, 8);
    // Transparent at first, so the fade in `start()` runs from 0 to 1.
    label.color = kGreen.withAlpha(0);
    // As wide as the text, not the 2000 units a line may take: the rect is the hover area too.
    label.AutoSize(TeskText::AutoSizing::anyWidth);
    label.TemplateText(std::move(text));
    auto& sticky = label.node().addComponent<FloatyTextSticky>(std::move(ui));
    sticky.focusable = false;
    sticky.text = sticky.textComponent = label;
    sticky.duration = duration;
    sticky.tweenX = moveX;
    sticky.tweenY = moveY;
    sticky.targetSize = endScale;
    return sticky;
}

FloatyTextSticky& FloatyTextSticky::CreateWithTweenValue(std::string text, int value, engine::Node& parent,
                                                         float duration, float offsetX, float offsetY, UiContext ui) {
    TeskText& label = placeLabel(parent, "Floaty Text Tween Value", offsetX, offsetY, 1.5f, 80, 8);
    label.AutoSize(TeskText::AutoSizing::anyWidth);
    label.SetAll(std::move(text), std::vector<std::string>{"0"});
    label.node().rect().sizeDelta.y += 50;
    auto& sticky = label.node().addComponent<FloatyTextSticky>(std::move(ui));
    sticky.focusable = false;
    sticky.text = sticky.textComponent = label;
    sticky.duration = duration;
    // Makes `start()` settle the scale at 1, from the 1.5 given above. `tweenX` and `tweenY` stay
    // 0, so this label does not travel.
    sticky.isDiceRollResult = true;
    // Larger numbers count for longer, with a floor of 0.25: at a `duration` of 1, a value of 50
    // takes 0.5, and a value of 10 takes 0.25 instead of 0.1. Above 100 the count outlasts the
    // other tweens.
    label.TweenTemplateValue(value, 0, std::max(float(value) / 100 * duration, 0.25f));
    return sticky;
}

void FloatyTextSticky::start() {
    TextButton::start();
    // With 1 as the unlit level too, the text stays at full strength once it has arrived, and
    // later state changes do not dim it.
    fadedAlpha = 1;
    if (isDiceRollResult) targetSize = 1;
    engine::Node& n = node();
    engine::tween::anchoredPosition(n, n.rect().anchoredPosition + engine::Vec2{tweenX, tweenY}, duration);
    engine::tween::scale(n, {targetSize, targetSize}, duration);
    // Kept in `activeTween`, unlike the move and the scale, because a state change replaces only
    // this fade.
    if (TeskText* t = textComponent.get()) activeTween = fadeText(*t, fadedAlpha, duration);
}

void FloatyTextSticky::DoStateTransitionDebounced(SelectionState state, bool) {
    stickyLook(state, textComponent.get(), activeTween, firstStateTransitionSkipped, fadedAlpha);
}

void FloatyTextSticky::DestroyAllInContainer(engine::Node& container) {
    destroyAllOf<FloatyTextSticky>(container, true);
}

// --- FloatyTextStickyMixable ----------------------------------------------------------------------

FloatyTextStickyMixable& FloatyTextStickyMixable::Create(std::string text, engine::Node& parent, float duration,
                                                         float offsetX, float offsetY, UiContext ui) {
    // Created at full alpha, from which `start()` fades it down to 0.1.
    TeskText& label = placeLabel(parent, "Floaty Text", offsetX, offsetY, 1, 40, 2);
    label.TemplateText(std::move(text));
    auto& mixable = label.node().addComponent<FloatyTextStickyMixable>(std::move(ui));
    mixable.focusable = false;
    mixable.textComponent = label;
    mixable.duration = duration;
    return mixable;
}

FloatyTextStickyMixable& FloatyTextStickyMixable::CreateWithTweenValue(std::string text, int value,
                                                                       engine::Node& parent, float duration,
                                                                       float offsetX, float offsetY, UiContext ui) {
    FloatyTextStickyMixable& mixable = Create(std::move(text), parent, duration, offsetX, offsetY, std::move(ui));
    TeskText& label = *mixable.textComponent;
    label.SetTemplateValues({"0"});
    // The count lasts the whole `duration` whatever the value, in step with the rise and the
    // shrink.
    label.TweenTemplateValue(value, 0, duration);
    return mixable;
}

void FloatyTextStickyMixable::start() {
    TeskButton::start();
    engine::Node& n = node();
    engine::tween::anchoredY(n, n.rect().anchoredPosition.y + FloatyText::kRise, duration);
    // Brings the size 40 font down to the look of 22.5.
    engine::tween::scale(n, {0.5625f, 0.5625f}, duration);
    if (TeskText* t = textComponent.get()) activeTween = fadeText(*t, fadedAlpha, duration);
}

void FloatyTextStickyMixable::DoStateTransitionDebounced(SelectionState state, bool) {
    stickyLook(state, textComponent.get(), activeTween, firstStateTransitionSkipped, fadedAlpha);
}

void FloatyTextStickyMixable::DestroyAllInContainer(engine::Node& container) {
    destroyAllOf<FloatyTextStickyMixable>(container, false);
}

} // namespace game
