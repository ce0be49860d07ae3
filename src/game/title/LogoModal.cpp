/*
 * Shows the logo on a layer of its own and takes it away again, each either at once or animated.
 * Three things work together: the canvas switches the layer on and off, the group's alpha fades
 * the whole layer, and the image's own alpha fades the logo within it. Activate must undo all that
 * Deactivate leaves behind. The caller decides when to call each; nothing here waits for
 * `duration`.
 */
#include "game/title/LogoModal.hpp"

#include "engine/input/PointerHandler.hpp"
#include "engine/motion/Tweens.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Panel.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/Group.hpp"
#include "engine/ui/Build.hpp"
#include "game/ui/Palette.hpp"

namespace game {

using namespace engine::ui;

LogoModal& LogoModal::Create(engine::Node& parent, engine::TextureCache* textures) {
    LogoModal* modal = nullptr;
    build(parent, "logoModal").stretch().with<LogoModal>().bind(modal);
    modal->textures_ = textures;
    return *modal;
}

void LogoModal::awake() {
    canvas_ = node().addComponent<engine::Canvas>();
    // The layer sorts by its own order of 900 instead of its parent's, and stays off until
    // Activate so that the dark background does not cover the screen early.
    canvas_->overrideSorting = true;
    canvas_->sortOrder = 900;
    canvas_->setEnabled(false);
    group_ = node().addComponent<engine::Group>();
    build(node(), "background").stretch().with<engine::Panel>([](engine::Panel& p) { p.color = palette::deepTeal; })
        .with<engine::HitBlocker>();
    build(node(), "logo").anchor(Center).size(1200, 520).with<engine::Image>([](engine::Image& i) {
        i.path = "Images/ui/logo";
        i.preserveAspect = true;
        // Starts transparent, so that Activate has something to fade in from.
        i.color.a = 0;
        // Activate's punch grows it to 1.58 times its size: one raster for all of it, rather than
        // three larger ones on the frames it grows (35, 45 and 65 ms of the software rasteriser).
        i.rasterScale = 1.6f;
    }).bind(logo);
}

void LogoModal::Activate(bool instant) {
    canvas_->setEnabled(true);
    // A finished Deactivate leaves the group at 0, and the logo would stay invisible on a second
    // showing.
    group_->alpha = 1;
    engine::Image& image = *logo;
    engine::Color shown = image.color;
    shown.a = 1;
    if (instant) {
        image.color = shown;
        return;
    }
    engine::tween::color(image, shown, 0.5f);
    // The shake waits for the punch to end because both animate the node's scale. Together they
    // take about a second, and the logo is checked again as it may be gone by then.
    engine::tween::punchScale(image.node(), {1, 1}, 0.5f, 1, 1).onComplete([this] {
        if (logo) engine::tween::shakeScale(logo->node(), 0.5f, 0.1f, 10, 10, true);
    });
}

void LogoModal::Deactivate(bool instant) {
    engine::Image& image = *logo;
    engine::Color hidden = image.color;
    hidden.a = 0;
    if (instant) {
        image.color = hidden;
        group_->alpha = 0;
        canvas_->setEnabled(false);
        return;
    }
    engine::tween::color(image, hidden, 0.5f);
    // The logo is gone after 0.5 s, the layer after 1. Only then is the canvas switched off and
    // the texture released, so no frame of the fade still needs it.
    engine::tween::fade(*group_, 0, 1).onComplete([this] {
        canvas_->setEnabled(false);
        if (textures_ && logo) textures_->release(logo->path);
    });
}

} // namespace game
