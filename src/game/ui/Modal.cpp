#include "game/ui/Modal.hpp"

#include "engine/input/PointerHandler.hpp"
#include "engine/platform/Log.hpp"
#include "engine/ui/Build.hpp"
#include "game/ui/Palette.hpp"
#include "game/util/InputUtils.hpp"

namespace game {
namespace {
// Where a dialog rests before it slides up: half a screen down.
constexpr engine::Vec2 kBelow{0, -540};
constexpr float kBlurSpeed = 2;
} // namespace

std::string Modal::ActivatedText() const {
    if (!Activated) return "";
    return *Activated ? "True" : "False";
}

void Modal::Activate(bool instant) {
    engine::Log::info("MODAL ACTIVATED = " + ActivatedText());
    if (Activated != true) {
        openingSound();
        if (mayProceed(instant)) {
            Activated = true;
            DoActivate(instant);
        }
    }
    showBackdrop();
}

void Modal::Deactivate(bool instant) {
    if (Activated != false) {
        // A dialog that was never opened closes silently (the game closes them all as it starts).
        if (Activated == true) context.playEffect(1);
        if (mayProceed(instant)) {
            Activated = false;
            DoDeactivate(instant);
        }
    }
    hideBackdrop(instant);
}

void Modal::Cancel() {
    if (Activated != true) return;
    Deactivate(false);
    onAction.invoke("cancel");
}

void Modal::openingSound() const {
    Music* music = context.music.get();
    if (!music) return;
    const auto& effects = music->myEffects;
    bool playsOpening = !effects.empty() && effects.front() && music->trackEffect.clip() == effects.front();
    if (!music->trackEffect.isPlaying() || playsOpening) music->PlayEffect(0, 1);
}

void Modal::DoActivate(bool instant) {
    show(instant);
    if (instant) return;
    // The dialog does not take the input lock; it only ends one that a screen took.
    transition(kBelow, {0, 0}, 0, 1, transitionDuration, [] { InputUtils::UnlockInput(); }, nullptr);
}

void Modal::DoDeactivate(bool instant) {
    if (instant) {
        setDrawn(false, false);
        return;
    }
    engine::Ref<Modal> self(this);
    transition({0, 0}, kBelow, 1, 0, transitionDuration, nullptr, [self] {
        if (self) self->hideAfterFade();
    });
}

engine::BlurredBackdrop& Modal::addBackdrop() {
    using namespace engine::ui;
    engine::BlurredBackdrop* backdrop = nullptr;
    // Half a screen taller at the top, so that it covers the screen while the dialog slides up.
    engine::Node& plate = build(node(), "backdrop")
                              .anchors(BottomLeft, TopRight)
                              .pivot(Bottom)
                              .size(0, -kBelow.y)
                              .with<engine::BlurredBackdrop>(
                                  [](engine::BlurredBackdrop& b) { b.background = palette::teal; })
                              .bind(backdrop)
                              .with<engine::HitBlocker>();
    plate.setAsFirstSibling();
    backdrop_ = engine::Ref<engine::BlurredBackdrop>(backdrop);
    return *backdrop;
}

void Modal::showBackdrop() {
    engine::BlurredBackdrop* backdrop = backdrop_.get();
    if (!backdrop) return;
    backdrop->blur = context.isOn("blur");
    if (backdrop->blur) {
        backdrop->begin(kBlurSpeed);
        return;
    }
    backdrop->intensity = 0;
    backdrop->multiplier = 1;
    backdrop->refresh();
}

void Modal::hideBackdrop(bool instant) {
    engine::BlurredBackdrop* backdrop = backdrop_.get();
    if (!backdrop || !context.settings || !context.isOn("blur")) return;
    if (!instant) {
        backdrop->end(kBlurSpeed);
        return;
    }
    backdrop->intensity = backdrop->multiplier = 0;
    backdrop->refresh();
}

} // namespace game
