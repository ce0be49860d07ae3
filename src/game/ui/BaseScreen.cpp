/*
 * Plays the sounds of the screen's buttons, leads out to the title and room screens, and runs a
 * looping swipe hint made of a moving icon and a pulsing text. Activate starts the loop as a
 * routine that launches timed tweens and waits between them. The icon's tweens and the text's
 * pulses are kept in fields so that KillTweensOnExit can stop them from outside the routine. Both
 * ways out call it before they activate the next screen, which leaves the icon and the counters
 * ready for a new loop.
 */
#include "game/ui/BaseScreen.hpp"

#include "engine/motion/Tweens.hpp"
#include "engine/platform/Log.hpp"
#include "game/ui/RadioButton.hpp"
#include "game/ui/TeskButton.hpp"
#include "game/ui/TeskText.hpp"

namespace game {
namespace {
constexpr engine::Vec2 kIconRest{-650, -40};
// A sweep ends at plus or minus this x. The icon rests at -650, so the first sweep has to go to
// the right.
constexpr float kSweepX = 650;
constexpr engine::Vec2 kTextStart{0, -200};
constexpr float kTextRestY = -145;
constexpr float kPulse = 0.25f, kPulseScale = 1.05f, kPreparedScale = 0.9f;
constexpr int kButtonSound = 13;
} // namespace

void BaseScreen::start() {
    engine::Ref<BaseScreen> self(this);
    for (TeskButton* button :
         {nextButton.get(), previousButton.get(), nextButtonMirror.get(), previousButtonMinor.get()}) {
        if (!button) continue;
        button->onClick.addListener([self] {
            if (!self) return;
            self->context.playEffect(kButtonSound);
            // Clicks within fadeDelay of an earlier one still play the sound but do not start a
            // second timer.
            if (!self->isRunning(self->presetRoutine)) {
                self->presetRoutine = self->startRoutine(self->waitThenForget(self->fadeDelay, self->presetRoutine));
            }
        });
    }
    for (RadioButton* gender : {maleButton.get(), femaleButton.get()}) {
        if (!gender) continue;
        gender->onActivate.addListener([self] {
            if (self) self->context.playEffect(kButtonSound);
        });
    }
    if (TeskButton* exit = exitButton.get()) {
        exit->onClick.addListener([self] {
            if (!self) return;
            self->KillTweensOnExit();
            if (SwitchableScreen* title = self->titleScreen.get()) title->Activate(false, false);
        });
    }
}

void BaseScreen::Activate(bool instant, bool swipeLeft) {
    SwitchableScreen::Activate(instant, swipeLeft);
    // A second activation while the loop runs must not start another, since both would move the
    // same icon.
    if (!isRunning(hintLoop)) hintLoop = startRoutine(DelayedStartFloatyText());
}

void BaseScreen::SwipeToNextScreen(bool swipeLeft) {
    engine::Log::infof("BaseScreen: swipe to the next screen | swipeLeft: ", swipeLeft ? "True" : "False");
    KillTweensOnExit();
    if (SwitchableScreen* room = roomScreen.get()) room->Activate(false, swipeLeft);
}

void BaseScreen::CheckShowTutorial(float startDelay) {
    tutorialCheck = startRoutine(waitThenForget(startDelay, tutorialCheck));
}

// Takes the handle by reference and empties it at the end, so the handle has to outlive the
// routine. The callers pass fields of this same component.
engine::Routine BaseScreen::waitThenForget(float seconds, engine::RoutineHandle& handle) {
    if (seconds != 0) co_await engine::wait(seconds);
    handle = {};
}

void BaseScreen::restIcon() {
    if (engine::Node* icon = fingerprint.get()) {
        icon->rect().scale = {1, 1};
        icon->rect().anchoredPosition = kIconRest;
    }
}

engine::TweenHandle BaseScreen::iconColor(engine::Color color, float duration) {
    engine::Graphic* image = fingerprintImage.get();
    if (!image) return {};
    return fingerprintColor = engine::tween::color(*image, color, duration);
}

void BaseScreen::iconScale(float scale, float duration) {
    engine::Node* icon = fingerprint.get();
    if (icon) fingerprintScale = engine::tween::scale(*icon, {scale, scale}, duration);
}

void BaseScreen::prepare() {
    iconColor(fp_normal, fpt_prep);
    iconScale(kPreparedScale, fpt_prep);
}

void BaseScreen::pulse(bool up, float base) {
    TeskText* text = tutorialText.get();
    if (!text) return;
    float size = up ? kPulseScale * base : base;
    floatyScale = engine::tween::scale(text->node(), {size, size}, kPulse);
    floatyColor = engine::tween::color(*text, up ? fpg_highlighted : fpg_normal, kPulse);
}

void BaseScreen::KillTweensOnExit() {
    stopRoutine(hintLoop);
    hintLoop = {};
    if (TeskText* text = tutorialText.get()) text->node().setActive(false);
    // The tweens have to be killed before the colour, scale and position are reset below, or a
    // live one would overwrite the resting values on its next step.
    for (engine::TweenHandle* t :
         {&fingerprintScale, &fingerprintPosition, &fingerprintColor, &floatyScale, &floatyColor}) {
        t->kill();
    }
    if (engine::Graphic* image = fingerprintImage.get()) image->color = fp_normal;
    restIcon();
    // Goes with restIcon: the icon is back at x -650, so the next sweep must head for +650.
    fingerprint_left = true;
    fp_repeat = 1;
    // After the first exit the first burst of sweeps is one shorter.
    fp_repeat_max = 2;
}

engine::Routine BaseScreen::DelayedStartFloatyText() {
    engine::Log::info("BaseScreen: swipe hint loop starts | " + node().name());
    if (engine::Graphic* image = fingerprintImage.get()) image->color = fp_disabled;
    restIcon();
    fingerprint_left = true;
    co_await engine::wait(0.5f);

    prepare();
    float base = 1;
    if (TeskText* text = tutorialText.get()) {
        engine::Node& n = text->node();
        n.rect().anchoredPosition = kTextStart;
        n.setActive(true);
        engine::tween::anchoredY(n, kTextRestY, fadeDelay);
    }
    co_await engine::wait(fpt_prep);

    // The text's own scale is read once, before the first pulse, and later pulses are sized from
    // it. Reading it again in the middle of a pulse could make the text grow from one pulse to the
    // next. Without a text it stays 1.
    if (TeskText* text = tutorialText.get()) base = text->node().rect().scale.x;
    pulse(true, base);
    co_await engine::wait(kPulse);
    pulse(false, base);

    while (true) {
        // A sweep across the screen.
        if (!activatedInspectorInfo) break;
        // With the default times a sweep moves for 1.5 s. The icon lights up until 0.3 s, changes
        // to the normal glow colour, starts to fade at 1.35 s (1.5 - 0.15) and is done as the
        // movement ends. The next sweep starts at 2.1 s, fpt_recharge after the fade began: 0.45 s
        // of waiting and 0.3 s of prepare.
        iconColor(fpg_highlighted, fpt_prep);
        if (engine::Node* icon = fingerprint.get()) {
            fingerprintPosition = engine::tween::anchoredX(*icon, fingerprint_left ? kSweepX : -kSweepX, fpt_move)
                                      .ease(engine::Ease::InOutQuad);
        }
        fingerprint_left = !fingerprint_left;
        co_await engine::wait(fpt_prep);

        iconColor(fpg_normal, fpt_prep);
        iconScale(1, fpt_move - fpt_prep);
        co_await engine::wait(fpt_move - fpt_prep - fpt_end);

        iconColor(fp_disabled, fpt_end).onComplete([icon = fingerprint] {
            if (icon) icon->rect().scale = {1, 1};
        });
        co_await engine::wait(fpt_recharge - fpt_prep);

        // With fp_repeat 1 and a maximum of 3, sweeps one to three raise the counter to 4, and the
        // fourth falls through to the long pause. The decrement after the pause makes it 3, so one
        // sweep takes this branch and the next one pauses again, which gives bursts of two.
        if (fp_repeat <= fp_repeat_max) {
            ++fp_repeat;
            prepare();
            co_await engine::wait(fpt_prep);
            continue;
        }
        // The long pause, two pulses of the hint text, and the next two sweeps.
        co_await engine::wait(fpt_longpause - 1);
        for (int i = 0; i < 2; ++i) {
            pulse(true, base);
            co_await engine::wait(kPulse);
            pulse(false, base);
            co_await engine::wait(kPulse);
        }
        --fp_repeat;
        prepare();
        co_await engine::wait(fpt_prep);
    }
    // Reached only through the break above, when the flag is found false at the top of a sweep.
    // Leaving the screen stops the routine from outside, and KillTweensOnExit empties the handle
    // itself.
    hintLoop = {};
}

} // namespace game
