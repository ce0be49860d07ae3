/*
 * Moves and scales one node, the room picture, from taps, drags, the wheel and pinches. Tap counts
 * the taps, and update shakes the room for one that stayed alone. PinchZoom holds the continuous
 * zoom; followPinch brings zoomIn, currentZoom and the held-back buttons in line with it each
 * frame, while ZoomInOut and ZoomOut report their own zoom to it through setZoom. Drag, pan and
 * pinch end in KeepWithinBorders, which needs currentZoom to be up to date.
 */
#include "game/room/DragZoomBG.hpp"

#include "engine/effects/CameraEffect.hpp"
#include "engine/input/Input.hpp"
#include "engine/motion/Tweens.hpp"
#include "engine/platform/Log.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/Scene.hpp"
#include "game/core/TitleController.hpp"
#include "game/dialogs/WarningModal.hpp"
#include "game/room/PinchZoom.hpp"
#include "game/room/RoomHugoFriendsAnimations.hpp"
#include "game/ui/SwitchableScreen.hpp"
#include "game/ui/TeskButton.hpp"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

using engine::PointerEventType;

constexpr float kZoomSeconds = 0.25f;
constexpr float kWheelStep = 1.1f;
// The reduced shake: the picture sways this far (reference units), this often a second, fading out.
constexpr float kSwayReach = 8;
constexpr int kSwayChanges = 3;

// [lo, hi], or its middle when the bounds cross (a zoom too slight to leave room to drag).
float clampBetween(float v, float lo, float hi) {
    // std::clamp is undefined when lo exceeds hi, hence the middle: bounds of 100 and -100 give 0
    // for any v.
    return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) / 2;
}

} // namespace

DragZoomBG::DragZoomBG(TitleController& controller, UiContext ui)
    : PointerHandler(engine::PointerEvents(PointerEventType::Click) | engine::PointerEvents::drag() |
                     PointerEventType::Scroll),
      controller_(controller), ui_(std::move(ui)) {}

double DragZoomBG::now() const { return scene() ? scene()->time() : 0.0; }

void DragZoomBG::start() {
    if (engine::RigPlayer* light = lightAnimation.get()) {
        for (size_t i = 0; i < lightAnim.size(); ++i) lightAnimDuration[i] = light->animationDuration(lightAnim[i]);
    }
    gameStartY = node().rect().anchoredPosition.y;
    if (engine::Node* marker = lowerBoundMarker.get()) {
        // A picture starting at 0 with its marker at -534 gives 490, so y runs from -490 to 490 at
        // zoom 1. Without a marker the defaults stay.
        YMax = gameStartY + 1024 - std::fabs(marker->rect().anchoredPosition.y);
        YMin = -YMax;
    }
    // The resting values, set again after a shake: the flicker alpha rests at 1, the others at 0.
    setCameraEffect(0, 0, 1, 0);
}

void DragZoomBG::setCameraEffect(float chromAberr, float glitch, float flickerAlpha, float shakeSpeed) {
    engine::effects::CameraEffect* effect = cameraEffect.get();
    if (!effect) return;
    using engine::effects::CameraEffect;
    effect->set(CameraEffect::kChromAberrAmount, chromAberr);
    effect->set(CameraEffect::kGlitchAmount, glitch);
    effect->set(CameraEffect::kFlickerAlpha, flickerAlpha);
    effect->set(CameraEffect::kShakeUvSpeed, shakeSpeed);
}

engine::Routine DragZoomBG::CameraShakeLightFlicker() {
    engine::RigPlayer* light = lightAnimation.get();
    if (!light || !cameraEffect) {
        engine::Log::errorf("DragZoomBG: no ", light ? "camera effect" : "light animation", " - the room does not shake");
        co_return;
    }
    // Held by the routine, so the steps after the waits use the same entry even if lightAnimIndex
    // has changed.
    const int index = lightAnimIndex;
    const float shakeSeconds = flickerEffectsDurationM * 0.5f;
    const bool reduced = ui_.isOn("reduce_flicker");
    ui_.playEffect(9);
    if (RoomHugoFriendsAnimations* pals = friends.get()) pals->StartShakeUV();
    cameraShakeOn = true;
    if (reduced) {
        sway_ = engine::tween::shakeAnchored(node(), shakeSeconds, kSwayReach, kSwayChanges, 30, true);
    } else {
        light->setAnimation(0, lightAnim[size_t(index)], false);
        const float s = flickerEffectsStrengthM;
        // A strength of 2 gives 0.08, 0.8, 1.862 and 20.
        setCameraEffect(s * 0.04f, s * 0.4f, s * 0.931f, s * 10);
    }
    co_await engine::wait(shakeSeconds);

    setCameraEffect(0, 0, 1, 0);
    // The refs are asked again after a wait, as their targets may be gone by then.
    if (RoomHugoFriendsAnimations* pals = friends.get()) pals->StopShakeUV();
    cameraShakeOn = false;
    // The gentle version played no light animation, so there is none to wait for and the next in
    // line stays the same.
    if (reduced) co_return;
    // The lights outlast the shake: with a shake of 1 second, an animation of 2.5 waits another
    // 1.5, and one shorter than the shake waits 0.
    co_await engine::wait(std::max(0.f, lightAnimDuration[size_t(index)] - shakeSeconds));

    // The light's rig poses its setup again: the glow white and steady.
    if (engine::RigPlayer* l = lightAnimation.get()) l->clearTrack(0);
    lightAnimIndex = (index + 1) % int(lightAnim.size());
}

// The first tap only notes its time, since a second may follow. Clearing the count on the second
// keeps update from taking the pair for a single tap.
void DragZoomBG::Tap() {
    clicked += 1;
    if (clicked == 1) {
        clickTime = now();
        return;
    }
    const bool withinWindow = now() - clickTime <= clickDelay;
    clicked = 0;
    if (withinWindow) {
        clickTime = 0;
        ZoomInOut();
    }
}

void DragZoomBG::update(float dt) {
    if (clicked > 0 && now() - clickTime > clickDelay) {
        clicked = 0;
        clickTime = 0;
        if (!zoomIn && !cameraShakeOn) startRoutine(CameraShakeLightFlicker());
    }
    followPinch(dt);
}

void DragZoomBG::followPinch(float dt) {
    PinchZoom* p = pinch.get();
    if (!p) return;
    const SwitchableScreen* shown = screen.get();
    const bool live = ui_.input && (!shown || shown->activatedInspectorInfo);
    p->follow(live ? ui_.input->pinch() : engine::Pinch{}, dt);
    // Fingers that pinch are no tap, so the count is cleared. pinchHeld_ notes that the buttons
    // are held back even though zoomIn may still be false.
    if (p->pinching()) {
        zoomSwipeBlock = true;
        ZoomInActivateBlocks();
        clicked = 0;
        pinchHeld_ = true;
    } else {
        zoomSwipeBlock = false;
        // Smaller zoom values are closer: a double tap sets kUnzoomed / zoomMax.
        if (p->zoom() < PinchZoom::kUnzoomed && !zoomIn) {
            zoomIn = true;
            ZoomInActivateBlocks();
        }
        if (zoomIn) pinchHeld_ = false;
    }
    if (p->movedThisFrame()) {
        // Running tweens would overwrite the pinch in later frames. currentZoom has to be set
        // before KeepWithinBorders, which derives the bounds from it.
        scaleTween_.kill();
        glideTween_.kill();
        currentZoom = PinchZoom::scaleOf(p->zoom());
        updatedX = node().rect().anchoredPosition.x;
        updatedY = node().rect().anchoredPosition.y;
        KeepWithinBorders();
    }
    // Pinched or wheeled all the way back (or a pinch that never zoomed ended): the room is
    // unzoomed again and lets go of what it held.
    if (!p->pinching() && (zoomIn || pinchHeld_) && p->zoom() >= PinchZoom::kUnzoomed && !scaleTween_.isRunning()) {
        // This kills the scale tween, which is why the condition waits until none is running.
        ZoomOut(true);
        ZoomInDeactivateBlocks();
        pinchHeld_ = false;
    }
}

// With a tween, currentZoom changes only on completion. The callback tests its Ref because the
// component may be gone by then.
void DragZoomBG::scaleTo(float scale, float seconds) {
    scaleTween_.kill();
    if (seconds <= 0) {
        node().rect().scale = {scale, scale};
        currentZoom = scale;
        return;
    }
    engine::Ref<DragZoomBG> self(this);
    scaleTween_ = engine::tween::scale(node(), {scale, scale}, seconds).onComplete([self, scale] {
        if (self) self->currentZoom = scale;
    });
}

void DragZoomBG::ZoomInOut() {
    if (zoomIn) {
        ZoomOut(false);
        ZoomInDeactivateBlocks();
        return;
    }
    sway_.kill(true); // the picture back at its rest, where the zoom and the drag start from
    scaleTo(zoomMax, kZoomSeconds);
    // Keeps PinchZoom in step, so a later pinch goes on from here: a zoomMax of 1.5 gives two
    // thirds of kUnzoomed.
    if (PinchZoom* p = pinch.get()) p->setZoom(PinchZoom::kUnzoomed / zoomMax);
    ui_.playEffect(6);
    zoomIn = true;
    ZoomInActivateBlocks();
}

// `instant` governs the scale and the sound; the position glides back either way. The buttons stay
// held, so callers follow with ZoomInDeactivateBlocks.
void DragZoomBG::ZoomOut(bool instant) {
    scaleTo(1, instant ? 0 : kZoomSeconds);
    updatedX = kRestPosition.x;
    updatedY = kRestPosition.y;
    glideTween_.kill();
    glideTween_ = engine::tween::anchoredPosition(node(), kRestPosition, kZoomSeconds);
    if (!instant) ui_.playEffect(7);
    if (PinchZoom* p = pinch.get()) p->setZoom(PinchZoom::kUnzoomed);
    zoomIn = false;
}

bool DragZoomBG::introTutorialAtLaptopStep() const {
    auto setting = [&](const char* key) {
        auto it = controller_.NewSettings.find(key);
        return it != controller_.NewSettings.end() ? it->second : std::string();
    };
    const WarningModal* warning = controller_.warningModal.get();
    const bool warningShown = warning && warning->Activated.value_or(false);
    return setting("tutorials") == "true" && setting("intro_tut_done") == "false" && controller_.tutorialStep == 31 &&
           !warningShown;
}

// A group of the zoom's own on the button, so that the game-over rest of the buttons stays apart.
void DragZoomBG::setLaptopButtonInput(bool on) {
    TeskButton* button = laptopButton.get();
    if (!button) return;
    engine::Group* group = button->node().getComponent<engine::Group>();
    if (!group) group = &button->node().addComponent<engine::Group>();
    group->interactable = on;
    group->blocksHits = on;
}

void DragZoomBG::ZoomInActivateBlocks() {
    setLaptopButtonInput(false);
    // This runs on every frame of a pinch; once the exit is hidden, later calls skip it and leave
    // exitHidden_ set.
    if (engine::Node* exit = exitButtonContainer.get(); exit && exit->activeSelf()) {
        exit->setActive(false);
        exitHidden_ = true;
    }
    engine::Node* glow = laptopGlow.get();
    if (glow && glow->activeSelf() && introTutorialAtLaptopStep()) glow->setActive(false);
}

void DragZoomBG::ZoomInDeactivateBlocks() {
    setLaptopButtonInput(true);
    // Only what the zoom hid: an ending hides the exit for reasons of its own.
    engine::Node* exit = exitButtonContainer.get();
    if (exit && exitHidden_ && !controller_.gameOverSwipeBlock) exit->setActive(true);
    exitHidden_ = false;
    engine::Node* glow = laptopGlow.get();
    if (glow && introTutorialAtLaptopStep()) glow->setActive(true);
}

void DragZoomBG::ResetView() {
    // A tap still counted would shake the room after the reset.
    clicked = 0;
    clickTime = 0;
    ZoomOut(true);
    ZoomInDeactivateBlocks();
}

bool DragZoomBG::zoomBy(float factor) {
    PinchZoom* p = pinch.get();
    if (!p) return false;
    const float before = p->target();
    p->zoomBy(factor);
    return p->target() != before;
}

void DragZoomBG::pan(engine::Vec2 distance) {
    if (!zoomIn) return;
    // Starts from the picture's real place, since updatedX and updatedY may already name the end
    // of a glide.
    updatedX = node().rect().anchoredPosition.x + distance.x;
    updatedY = node().rect().anchoredPosition.y + distance.y;
    KeepWithinBorders();
}

void DragZoomBG::KeepWithinBorders() {
    // At zoom 1, x is pinned to 512. At 1.5, `a` is 0.5: x runs from 256 to 768 and, with YMax
    // 490, y from -990 to 990.
    const float a = currentZoom - 1;
    updatedX = clampBetween(updatedX, 512 - 512 * a, 512 + 512 * a);
    updatedY = clampBetween(updatedY, YMin - 1000 * a, YMax + 1000 * a);
    node().rect().anchoredPosition = {updatedX, updatedY};
}

void DragZoomBG::onPointerClick(const engine::PointerEvent& e) {
    if (e.button == engine::PointerButton::Left) Tap();
}

void DragZoomBG::onBeginDrag(const engine::PointerEvent& e) {
    // Decided once per drag: one begun on an unzoomed room stays ignored even if the room zooms in
    // meanwhile.
    dragging_ = zoomIn && !zoomSwipeBlock;
    if (!dragging_) return;
    glideTween_.kill(); // a glide back to the rest would fight the finger
    dragStartPointerPosition = e.pressPosition; // where the finger went down, not where the drag was noticed
    dragStartBGPosition = node().rect().anchoredPosition;
}

void DragZoomBG::onDrag(const engine::PointerEvent& e) {
    // Asked on every move, as a zoom out or a pinch can interrupt a drag.
    if (!dragging_ || !zoomIn || zoomSwipeBlock) return;
    const float toUnits = scene() && scene()->canvasScale() > 0 ? 1 / scene()->canvasScale() : 1;
    // Window pixels run downwards, the anchored position upwards.
    const engine::Vec2 moved{(e.position.x - dragStartPointerPosition.x) * toUnits,
                             (dragStartPointerPosition.y - e.position.y) * toUnits};
    // At canvas scale 2 and zoom 1.5, 100 pixels make 50 units and move the picture by 75.
    // Measuring from the drag's start means that overshooting a border adds no lasting offset.
    updatedX = dragStartBGPosition.x + moved.x * currentZoom;
    updatedY = dragStartBGPosition.y + moved.y * currentZoom;
    KeepWithinBorders();
}

void DragZoomBG::onScroll(const engine::PointerEvent& e) {
    // Opposite steps cancel out: 1 gives 1.1, 2 gives 1.21 and -1 gives 1 / 1.1.
    if (e.wheel.y != 0) zoomBy(std::pow(kWheelStep, e.wheel.y));
}

} // namespace game
