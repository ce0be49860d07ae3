/*
 * Covers a scene change with an overlay driven by a small state machine in update. LoadScene
 * creates it and empties the screen history; the stages then run strictly forward, one step per
 * frame at most. The icon's animation runs beside them and does not affect when they change.
 */
#include "game/services/LoadScreen.hpp"

#include "engine/input/PointerHandler.hpp"
#include "engine/motion/Tweens.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Panel.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/RectMask.hpp"
#include "engine/ui/Build.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/SwitchableScreen.hpp"
#include "game/ui/TeskText.hpp"

#include <algorithm>

namespace game {
namespace {

using namespace engine::ui;

constexpr float kIconSize = 120;

} // namespace

LoadScreen& LoadScreen::LoadScene(engine::Node& root, std::string path, SceneLoader loader) {
    LoadScreen* screen = nullptr;
    build(root, "loadScreen").stretch().with<LoadScreen>(std::move(loader)).bind(screen);
    screen->scene = std::move(path);
    SwitchableScreen::ResetHistory();
    engine::Log::infof("LoadScreen: loading ", screen->scene);
    return *screen;
}

void LoadScreen::awake() {
    build(node(), "backdrop").stretch().with<engine::Panel>([](engine::Panel& p) { p.color = palette::deepTeal; });
    node().addComponent<engine::HitBlocker>();
    group_ = &node().addComponent<engine::Group>();
    // Starts transparent; the first stage raises it.
    group_->alpha = 0;
    build(node(), "icon").anchor(Center).size(kIconSize, kIconSize).with<engine::RectMask>().children([&](engine::Node& mask) {
        TeskText& strip = TeskText::Create("$icon:new\n$icon:continue\n$icon:new", std::nullopt, mask, "loadingIcon");
        strip.node().rect().anchorAt(Top);
        strip.node().rect().pivot = Top;
        // Three glyphs stacked in a strip of 360, seen through a mask of 120.
        strip.node().rect().sizeDelta = {kIconSize, kIconSize * 3};
        strip.setFontSize(kIconSize * 0.8f);
        strip.color = palette::mint;
        strip.setAlignment(engine::TextAlign::Center);
        loadingIcon = strip;
    });
}

float LoadScreen::opacity() const { return group_ ? group_->alpha : 0; }

void LoadScreen::update(float dt) {
    // The flag allows one tween at a time; its completion clears it, and the next update starts
    // the scroll afresh.
    if (!loadingIconAnim && loadingIcon) {
        loadingIconAnim = true;
        engine::tween::value(*this, 0.32f, -0.64f, loadingAnimationTime, [this](float offset) {
            iconOffset = offset;
            // An offset of 0.32 gives y = -38.4 and -0.64 gives 76.8, so the strip moves upwards.
            if (TeskText* icon = loadingIcon.get()) icon->node().rect().anchoredPosition = {0, -offset * kIconSize};
        }).onComplete([this] { loadingIconAnim = false; });
    }
    switch (stage_) {
    case Stage::FadingIn:
        // Two per second means half a second to full opacity: at dt 0.1, five frames of 0.2.
        group_->alpha = std::min(1.f, group_->alpha + 2 * dt);
        if (group_->alpha >= 1) {
            stage_ = Stage::Loading;
            // The load begins only once the overlay is opaque, so the change stays hidden. Without
            // a loader done_ is empty, and the next frame goes straight to fading out.
            done_ = loader_ ? loader_(scene) : std::function<bool()>{};
        }
        break;
    case Stage::Loading:
        if (!done_ || done_()) stage_ = Stage::FadingOut;
        break;
    case Stage::FadingOut:
        group_->alpha = std::max(0.f, group_->alpha - 2 * dt);
        if (group_->alpha <= 0) {
            stage_ = Stage::Done;
            engine::Log::infof("LoadScreen: ", scene, " loaded");
            node().destroy();
        }
        break;
    case Stage::Done: break;
    }
}

} // namespace game
