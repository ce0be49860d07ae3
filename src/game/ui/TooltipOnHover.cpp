/*
 * Pointer events and keyboard focus both end in OnHoverOn and OnHoverOff, which pick the content
 * and hand it to a shared Tooltip with this component as the caller. `hovered` remembers that a
 * show was requested; the three content setters run OnHoverOn again while it is set, which
 * refreshes the panel. start chooses the panel, and a hover that finds none runs it again before
 * giving up.
 */
#include "game/ui/TooltipOnHover.hpp"

#include "engine/platform/Log.hpp"
#include "game/ui/TeskButton.hpp"

namespace game {

TooltipOnHover::TooltipOnHover(UiContext context)
    : PointerHandler(engine::PointerEvents::hover()), ui(std::move(context)) {}

void TooltipOnHover::start() {
    if (tooltipOverride) tooltip = tooltipOverride;
    else SetTooltipLeftRight();
    // A control reached by the keyboard shows its tooltip as if the pointer were over it.
    if (auto* button = node().getComponent<TeskButton>()) {
        // The listener lives on the button, so it holds a reference it can test and does nothing
        // once this component is gone.
        engine::Ref<TooltipOnHover> self(this);
        button->onSelectionChanged.addListener([self](bool selected) {
            if (!self) return;
            // Focus leaving a control that the pointer still rests on keeps its tooltip.
            if (selected) self->OnHoverOn();
            else if (!self->pointerOver_) self->OnHoverOff();
        });
    }
}

void TooltipOnHover::SetTooltipLeftRight() {
    auto* container = node().getComponentInAncestors<DefaultTooltipContainer>();
    if (!container) {
        engine::Log::errorf("TooltipOnHover: no DefaultTooltipContainer above ", node().path());
        return;
    }
    tooltip = container->Get(tooltipIndex);
}

void TooltipOnHover::OnHoverOn() {
    // With the setting off the method leaves before `hovered` is set, so a later content write on
    // a control not yet hovered shows nothing.
    if (!ui.game().showTTipsCharacterScreen) return;
    if (!tooltip) start();
    Tooltip* t = tooltip.get();
    if (!t) return;
    hovered = true;
    if (GetTextCallback) {
        auto [text, values] = GetTextCallback();
        t->SetText(this, std::move(text), std::move(values), true, false);
        return;
    }
    // A content callback that returns null falls through to `tooltipContent`, and when that is
    // unset too, to the plain text.
    engine::Node* content = GetContentCallback ? GetContentCallback() : nullptr;
    if (!content) content = tooltipContent.get();
    if (content) t->SetContent(this, *content, true, false);
    else t->SetText(this, tooltipText, tooltipValues, true, false);
}

void TooltipOnHover::onPointerEnter(const engine::PointerEvent&) {
    pointerOver_ = true;
    OnHoverOn();
}

void TooltipOnHover::onPointerExit(const engine::PointerEvent&) {
    pointerOver_ = false;
    OnHoverOff();
}

void TooltipOnHover::OnHoverOff() {
    if (Tooltip* t = tooltip.get()) t->Hide(this, false);
    hovered = false;
}

void TooltipOnHover::onDisable() {
    // The pointer's exit never comes to a control that goes away under it.
    pointerOver_ = false;
    // `hovered` is set by keyboard focus too, so a tooltip shown that way is also taken down here.
    if (hovered) OnHoverOff();
}

void TooltipOnHover::HideTooltip(bool instant) {
    if (Tooltip* t = tooltip.get()) t->Hide(this, instant);
}

void TooltipOnHover::TooltipText(std::string text) {
    tooltipText = std::move(text);
    if (hovered) OnHoverOn();
}

void TooltipOnHover::TooltipValues(std::vector<std::string> values) {
    tooltipValues = std::move(values);
    if (hovered) OnHoverOn();
}

void TooltipOnHover::TooltipContent(engine::Node* content) {
    tooltipContent = content;
    if (hovered) OnHoverOn();
}

} // namespace game
