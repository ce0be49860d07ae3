#pragma once
// A screen with navigation buttons and an animated swipe hint: a fingerprint icon that sweeps
// across the screen `fp_repeat_max` + 1 times after the screen opens, then forever a long pause,
// two pulses of the hint text under it and two more sweeps, until the screen is left.
#include "engine/motion/Tween.hpp"
#include "engine/render/Graphic.hpp"
#include "game/ui/SwitchableScreen.hpp"

#include <string>

namespace game {

class RadioButton;
class TeskButton;
class TeskText;

class BaseScreen : public SwitchableScreen {
public:
    using SwitchableScreen::SwitchableScreen;

    // --- Swipe hint
    engine::Ref<engine::Node> fingerprint;
    engine::Ref<engine::Graphic> fingerprintImage;
    // The icon's colours, and those of its glow and the hint text.
    engine::Color fp_normal, fp_highlighted, fp_disabled;
    engine::Color fpg_normal, fpg_highlighted, fpg_disabled;
    float fpt_move = 1.5f, fpt_end = 0.15f, fpt_prep = 0.3f, fpt_recharge = 0.75f, fpt_longpause = 5;
    bool fingerprint_left = true;
    int fp_repeat = 1, fp_repeat_max = 3;
    engine::TweenHandle fingerprintScale, fingerprintPosition, fingerprintColor, floatyScale, floatyColor;
    engine::RoutineHandle hintLoop;
    // The hint text under the icon.
    engine::Ref<TeskText> tutorialText;

    // --- Controls and where they lead
    engine::Ref<TeskButton> exitButton, nextButton, nextButtonMirror, previousButton, previousButtonMinor;
    engine::Ref<RadioButton> maleButton, femaleButton;
    engine::Ref<SwitchableScreen> titleScreen, roomScreen;
    float fadeDelay = 0.5f;
    std::string gender = "male";
    std::string ccName;
    bool ccNameEdited = false, baseScreenReset = false, creationInfoshown = false;
    engine::RoutineHandle presetRoutine, tutorialCheck;

    // The base activation, then the hint loop unless it runs.
    void Activate(bool instant, bool swipeLeft) override;
    // Leaves for the character room.
    void SwipeToNextScreen(bool swipeLeft);
    // Waits `startDelay` seconds (when not 0), then forgets its handle.
    void CheckShowTutorial(float startDelay);

protected:
    void start() override;

private:
    engine::Routine DelayedStartFloatyText();
    engine::Routine waitThenForget(float seconds, engine::RoutineHandle& handle);
    void KillTweensOnExit();
    // The icon's colour tween (none without an image).
    engine::TweenHandle iconColor(engine::Color color, float duration);
    void iconScale(float scale, float duration);
    // Icon colour to `fp_normal` and scale to 0.9, over `fpt_prep`.
    void prepare();
    // The hint text up to 1.05 times `base` in the highlight colour, or back, over 0.25 s.
    void pulse(bool up, float base);
    void restIcon();
};

} // namespace game
