#pragma once
// The room picture's zoom and drag: a double tap zooms in and back out, a zoomed room drags within
// its bounds, a pinch (the wheel, + and - on desktop) zooms continuously, and a single tap on the
// unzoomed room shakes it while the lights flicker (CameraShakeLightFlicker): the camera effect's
// colour copies, slices and shake, the room light's next flicker, the friends' tremble. With the
// "reduce_flicker" setting the room only sways gently while the friends tremble: no flash.
//
// The picture rests at anchored x 512: the bounds are measured from there, so its parent sits 512
// to the left of the view's centre.
#include "engine/input/PointerHandler.hpp"
#include "engine/motion/Routine.hpp"
#include "engine/motion/Tween.hpp"
#include "engine/rig/RigPlayer.hpp"
#include "engine/scene/Ref.hpp"
#include "game/ui/UiContext.hpp"

#include <array>
#include <string>

namespace engine::effects {
class CameraEffect;
}

namespace game {

class PinchZoom;
class RoomHugoFriendsAnimations;
class SwitchableScreen;
class TeskButton;
class TitleController;

class DragZoomBG : public engine::PointerHandler {
public:
    static constexpr engine::Vec2 kRestPosition{512, 0};

    DragZoomBG(TitleController& controller, UiContext ui);

    bool zoomIn = false;
    float zoomMax = 1.5f;
    float currentZoom = 1;
    float XMax = 1024, XMin = 0, YMax = 490, YMin = -490;
    float gameStartY = 0;
    // A child of the picture; its distance below the picture sets the vertical bounds.
    engine::Ref<engine::Node> lowerBoundMarker;
    engine::Vec2 dragStartPointerPosition{}, dragStartBGPosition{};
    float updatedX = kRestPosition.x, updatedY = kRestPosition.y;
    // Taps counted towards a double tap, the scene time of the first, and the double tap's window.
    float clicked = 0;
    double clickTime = 0;
    float clickDelay = 0.5f;
    // A pinch runs: swipes between screens wait.
    bool zoomSwipeBlock = false;

    engine::Ref<PinchZoom> pinch;
    engine::Ref<RoomHugoFriendsAnimations> friends;
    // The room light's rig and the camera effect over the room; the shake ends at once without either.
    engine::Ref<engine::RigPlayer> lightAnimation;
    engine::Ref<engine::effects::CameraEffect> cameraEffect;
    float flickerEffectsStrengthM = 2, flickerEffectsDurationM = 2;
    std::array<std::string, 3> lightAnim{"light-1", "light-2", "light-3"};
    // Read from the light's rig at start.
    std::array<float, 3> lightAnimDuration{};
    int lightAnimIndex = 0;
    bool cameraShakeOn = false;
    // What a zoomed room holds back, and the tutorial's pointer at the laptop.
    engine::Ref<TeskButton> laptopButton;
    engine::Ref<engine::Node> exitButtonContainer, laptopGlow;
    // The pinch is read only while this screen is the one shown.
    engine::Ref<SwitchableScreen> screen;

    // A tap on the room: the second within the window zooms in or out.
    void Tap();
    void ZoomInOut();
    void ZoomOut(bool instant);
    void ZoomInActivateBlocks();
    void ZoomInDeactivateBlocks();
    // The room as it comes into view: no tap pending, zoomed out at once, nothing held back.
    void ResetView();
    // Desktop zoom steps (the wheel, + and -): above 1 closer, below 1 farther; false at the limit.
    bool zoomBy(float factor);
    // Moves a zoomed room by a distance in reference units (the arrow keys), within the bounds.
    void pan(engine::Vec2 distance);
    // Places the picture at (updatedX, updatedY), kept within the bounds of currentZoom.
    void KeepWithinBorders();

protected:
    void start() override;
    void update(float dt) override;
    void onPointerClick(const engine::PointerEvent& e) override;
    void onBeginDrag(const engine::PointerEvent& e) override;
    void onDrag(const engine::PointerEvent& e) override;
    void onScroll(const engine::PointerEvent& e) override;

private:
    double now() const;
    bool introTutorialAtLaptopStep() const;
    void setLaptopButtonInput(bool on);
    void followPinch(float dt);
    void scaleTo(float scale, float seconds);
    engine::Routine CameraShakeLightFlicker();
    void setCameraEffect(float chromAberr, float glitch, float flickerAlpha, float shakeSpeed);

    TitleController& controller_;
    UiContext ui_;
    engine::TweenHandle scaleTween_, glideTween_, sway_;
    bool dragging_ = false;
    // The fingers held the room's buttons back and it has not let go yet.
    bool pinchHeld_ = false;
    bool exitHidden_ = false;
};

} // namespace game
