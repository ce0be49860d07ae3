/*
 * Works out a button's look from its flags and turns pointer, focus and code input into click,
 * hover and selection events. The flags pointerInside_, pointerDown_ and selected_ feed
 * evaluateState; refreshState stores the result in state_ and queues a look when it changed.
 * DoStateTransition only queues, and update hands the newest request on once a frame. Animations
 * queue looks without touching state_, so they can return to the real state. Mouse clicks go
 * straight to Press, while Click shows a short press first.
 */
#include "game/ui/TeskButton.hpp"

#include "engine/input/HitTest.hpp"
#include "engine/scene/Group.hpp"
#include "game/audio/Music.hpp"

namespace game {
namespace {

constexpr int kClickEffect = 0;
constexpr int kClickChannel = 1;

// Runs on the audio manager, so that a click that hides its own button is still heard.
engine::Routine clickSoundNextFrame(engine::Ref<Music> music) {
    // By the next frame an effect started by an onClick listener is already on the track, so the
    // check below can see it; the Music may be gone by then.
    co_await engine::nextFrame();
    if (!music) co_return;
    // An effect that the click started (or one still running) is not cut by the click sound.
    const bool otherEffect = music->trackEffect.isPlaying() && !music->myEffects.empty() &&
                             music->trackEffect.clip() != music->myEffects[kClickEffect];
    if (!otherEffect) music->PlayEffect(kClickEffect, kClickChannel);
}

} // namespace

engine::Color ColorBlock::forState(SelectionState state) const {
    engine::Color c = normalColor;
    switch (state) {
    case SelectionState::Normal: c = normalColor; break;
    case SelectionState::Highlighted: c = highlightedColor; break;
    case SelectionState::Pressed: c = pressedColor; break;
    case SelectionState::Selected: c = selectedColor; break;
    case SelectionState::Disabled: c = disabledColor; break;
    }
    return c * colorMultiplier;
}

TeskButton::TeskButton(UiContext context)
    : PointerHandler(engine::PointerEvents::press() | engine::PointerEvents::hover()), ui(std::move(context)) {}

// Queued by hand because state_ stays the same, and refreshState queues nothing for an unchanged
// state.
void TeskButton::Activated(bool value) {
    activated = value;
    DoStateTransition(state_, false);
}

// Changes the look only: state_ keeps its value, and the next change of state replaces this
// highlight.
void TeskButton::ExternGroupHighlight(bool value) {
    externGroupHighlight = value;
    DoStateTransition(value ? SelectionState::Highlighted : SelectionState::Normal, false);
}

bool TeskButton::IsInteractable() const {
    return interactable && isActiveAndEnabled() && engine::Group::effectiveInteractable(node());
}

// The order is the priority: a held button stays Pressed when the pointer leaves it, and a
// selected one does not turn Highlighted under the pointer.
SelectionState TeskButton::evaluateState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

SelectionState TeskButton::refreshState() {
    const SelectionState before = state_;
    state_ = evaluateState();
    if (state_ != before) DoStateTransition(state_, false);
    return before;
}

// One slot, so the last request in a frame wins: Highlighted followed by Pressed before the next
// update passes on Pressed alone.
void TeskButton::DoStateTransition(SelectionState state, bool instant) {
    queuedState_ = state;
    queuedInstant_ = instant;
}

void TeskButton::DoStateTransitionDebounced(SelectionState, bool) {}

void TeskButton::start() {
    if (focusable) {
        engine::Node& n = node();
        auto* stop = n.getComponent<engine::FocusStop>();
        if (!stop) stop = &n.addComponent<engine::FocusStop>();
        engine::Ref<TeskButton> self(this);
        stop->activate = [self] {
            if (self) self->Click();
        };
        stop->focusChanged = [self](bool focused) {
            if (!self) return;
            if (focused) self->OnSelect();
            else self->OnDeselect();
        };
        focusStop_ = stop;
        if (!n.getComponent<engine::HitArea>()) n.addComponent<engine::HitArea>();
    }
    syncFocusStop();
    DoStateTransition(state_, true);
}

void TeskButton::syncFocusStop() {
    if (auto* stop = focusStop_.get()) stop->setEnabled(interactable && enabled());
}

void TeskButton::onEnable() {
    syncFocusStop();
    // Set directly rather than through refreshState, which would queue a non-instant change, and
    // nothing at all for an equal state.
    state_ = evaluateState();
    DoStateTransition(state_, true);
}

void TeskButton::onDisable() {
    syncFocusStop();
    // The matching exit or release may not arrive while disabled, and a flag left set would show a
    // stale look on return. Clearing flash also ends highlightLoop.
    pointerInside_ = pointerDown_ = selected_ = false;
    flash = false;
}

void TeskButton::update(float) {
    // Groups fading in and out change the interactable state without telling the button.
    syncFocusStop();
    refreshState();
    if (!queuedState_) return;
    const SelectionState state = *queuedState_;
    const bool instant = queuedInstant_;
    // Cleared before the call, so a look requested during it is kept for the next frame.
    queuedState_.reset();
    DoStateTransitionDebounced(state, instant);
}

// --- Pointer and focus ----------------------------------------------------------------------------

void TeskButton::onPointerEnter(const engine::PointerEvent&) {
    pointerInside_ = true;
    // Only the direct step from Normal to Highlighted counts. Entering a selected or disabled
    // button leaves the state as it was and raises nothing.
    if (refreshState() == SelectionState::Normal && state_ == SelectionState::Highlighted) onHover.invoke();
}

void TeskButton::onPointerExit(const engine::PointerEvent&) {
    pointerInside_ = false;
    if (refreshState() == SelectionState::Highlighted && state_ == SelectionState::Normal) onHoverOff.invoke();
}

void TeskButton::OnSelect() {
    selected_ = true;
    if (refreshState() == SelectionState::Normal && state_ == SelectionState::Highlighted) onHover.invoke();
    onSelectionChanged.invoke(true);
}

void TeskButton::OnDeselect() {
    selected_ = false;
    if (refreshState() == SelectionState::Highlighted && state_ == SelectionState::Normal) onHoverOff.invoke();
    onSelectionChanged.invoke(false);
}

void TeskButton::onPointerDown(const engine::PointerEvent& e) {
    if (e.button != engine::PointerButton::Left) return;
    pointerDown_ = true;
    refreshState();
}

void TeskButton::onPointerUp(const engine::PointerEvent& e) {
    if (e.button != engine::PointerButton::Left) return;
    pointerDown_ = false;
    // A press focuses the button quietly; once released it shows the pointer's look, not the
    // selected one (Tab still goes on from here).
    selected_ = false;
    refreshState();
}

void TeskButton::onPointerClick(const engine::PointerEvent& e) { Press(e.button); }

// --- Presses --------------------------------------------------------------------------------------

void TeskButton::Press(engine::PointerButton button) {
    // Asked again here, since clickRoutine has waited and the button may have been switched off
    // meanwhile.
    if (!IsInteractable()) return;
    if (button == engine::PointerButton::Right) {
        onRightClick.invoke();
    } else if (button == engine::PointerButton::Left) {
        onClick.invoke();
        if (clicksound) playClickSoundNextFrame();
    }
}

void TeskButton::playClickSoundNextFrame() {
    Music* music = ui.music.get();
    if (music && music->isActiveAndEnabled()) music->startRoutine(clickSoundNextFrame(music));
}

void TeskButton::Click(engine::PointerButton button) {
    if (IsInteractable()) startRoutine(clickRoutine(button));
}

// Press comes after 1.25 times fadeDuration: with 0.1 that is 0.1 pressed, 0.025 on the way back,
// then the click.
engine::Routine TeskButton::clickRoutine(engine::PointerButton button) {
    DoStateTransition(SelectionState::Pressed, false);
    co_await engine::wait(colors.fadeDuration);
    DoStateTransition(state_, false);
    co_await engine::wait(colors.fadeDuration * 0.25f);
    Press(button);
}

void TeskButton::StartHighlightAnimation(float t) {
    flash = true;
    startRoutine(highlightLoop(t));
}

void TeskButton::StopHighlightAnimation() { flash = false; }

engine::Routine TeskButton::highlightLoop(float t) {
    // flash is read once per round, so a stop lets the current round finish and ends on the real
    // look. With fadeDuration 0.1 and t 3, each look lasts 0.3.
    while (flash) {
        DoStateTransition(SelectionState::Highlighted, false);
        co_await engine::wait(colors.fadeDuration * t);
        DoStateTransition(state_, false);
        co_await engine::wait(colors.fadeDuration * t);
    }
}

void TeskButton::DoHighlightAnimation(int repetitions) {
    if (node().activeInHierarchy()) startRoutine(highlightTimes(repetitions));
}

engine::Routine TeskButton::highlightTimes(int repetitions) {
    // Three repetitions at a fadeDuration of 0.1 take 0.6; zero or fewer do nothing. state_ is
    // read afresh, so a hover begun meanwhile shows afterwards.
    for (int i = 0; i < repetitions; ++i) {
        DoStateTransition(SelectionState::Highlighted, false);
        co_await engine::wait(colors.fadeDuration);
        if (node().activeInHierarchy()) DoStateTransition(state_, false);
        co_await engine::wait(colors.fadeDuration);
    }
}

} // namespace game
