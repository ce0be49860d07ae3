#pragma once
// Small motion that makes pictures answer the pointer: `ScaleOnHover` grows its node while the
// pointer is over it; `UiEffectsImageButtonClick` gives an image button a short pop when pressed,
// with a shine over the image and its parent's shadow lifted, settling a breathing parent.
#include "engine/input/PointerHandler.hpp"
#include "engine/motion/Tween.hpp"

namespace game {

class ScaleOnHover : public engine::PointerHandler {
public:
    static constexpr float kDuration = 0.2f;
    float scaleCoef = 1.1f;

    // Never makes its node hittable: it hears the pointer over whatever control is there.
    ScaleOnHover();
    void onPointerEnter(const engine::PointerEvent&) override { scaleTo(scaleCoef); }
    void onPointerExit(const engine::PointerEvent&) override { scaleTo(1); }

private:
    void scaleTo(float scale);
    engine::TweenHandle tween_;
};

class UiEffectsImageButtonClick : public engine::Component {
public:
    float duration = 0.2f;
    static constexpr float kPop = 1.1f;

    // Ignored while it runs.
    void StartAnimation();
    bool running() const { return isRunning(pop_); }

private:
    engine::Routine pop();
    engine::RoutineHandle pop_;
};

} // namespace game
