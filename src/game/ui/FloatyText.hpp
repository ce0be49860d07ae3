#pragma once
// Short-lived labels made from code at a position. `FloatyText` rises and fades out, then destroys
// itself; `FloatyTextSticky` drifts and grows into place and stays; `FloatyTextStickyMixable`
// rises, shrinks and fades to a faint level. The two sticky kinds light up under the pointer and
// live until their container is cleared with `DestroyAllInContainer`.
#include "engine/motion/Tween.hpp"
#include "game/ui/TextButton.hpp"

#include <string>

namespace game {

class FloatyText : public engine::Component {
public:
    static constexpr float kRise = 30; // canvas units
    float duration = 1;

    static FloatyText& Create(std::string text, engine::Node& parent, float duration, float offsetX, float offsetY,
                              float scale = 1, engine::TextAlign alignment = engine::TextAlign::Center);

protected:
    void start() override;
};

class FloatyTextSticky : public TextButton {
public:
    using TextButton::TextButton;

    float fadedAlpha = 0.1f;
    float duration = 1;
    engine::TweenHandle activeTween;
    engine::Ref<TeskText> textComponent;
    bool firstStateTransitionSkipped = false;
    bool isDiceRollResult = false;
    float targetSize = 1;
    float tweenX = 0, tweenY = 0;

    static FloatyTextSticky& Create(std::string text, engine::Node& parent, float duration, float offsetX,
                                    float offsetY, float moveX, float moveY, float startScale, float endScale,
                                    UiContext ui);
    // A number counting up to `value`, large, settling from 1.5 times its size.
    static FloatyTextSticky& CreateWithTweenValue(std::string text, int value, engine::Node& parent, float duration,
                                                  float offsetX, float offsetY, UiContext ui);
    // Destroys every sticky text among the container's children, inactive ones too, clearing
    // their tooltips' content callbacks first.
    static void DestroyAllInContainer(engine::Node& container);

protected:
    void start() override;
    void DoStateTransitionDebounced(SelectionState state, bool instant) override;
};

class FloatyTextStickyMixable : public TeskButton {
public:
    using TeskButton::TeskButton;

    static constexpr float fadedAlpha = 0.1f;
    float duration = 1;
    engine::TweenHandle activeTween;
    engine::Ref<TeskText> textComponent;
    bool firstStateTransitionSkipped = false;

    static FloatyTextStickyMixable& Create(std::string text, engine::Node& parent, float duration, float offsetX,
                                           float offsetY, UiContext ui);
    static FloatyTextStickyMixable& CreateWithTweenValue(std::string text, int value, engine::Node& parent,
                                                         float duration, float offsetX, float offsetY, UiContext ui);
    static void DestroyAllInContainer(engine::Node& container);

protected:
    void start() override;
    void DoStateTransitionDebounced(SelectionState state, bool instant) override;
};

} // namespace game
