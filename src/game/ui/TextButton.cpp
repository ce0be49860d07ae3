/*
 * Turns the state changes queued by `TeskButton` into a label colour, a button scale and a halo.
 * `start` finds the label and prepares the halo, and `DoStateTransitionDebounced` then replaces
 * the running tweens on each change. The two factories build the nodes first and set colours and
 * `glow` on the finished button, which is in time because `glow` is read only at the first frame.
 */
#include "game/ui/TextButton.hpp"

#include "engine/motion/Tweens.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Panel.hpp"
#include "engine/ui/Build.hpp"
#include "game/ui/Palette.hpp"
#include "game/util/Util.hpp"

#include <algorithm>

namespace game {
namespace {
constexpr float kWidestGrowth = 10; // canvas units
constexpr float kGlowAlpha = 0.4f;
}

TextButton::TextButton(UiContext context) : TeskButton(std::move(context)) {}

void TextButton::start() {
    if (!text) {
        auto labels = node().getComponentsInDescendants<TeskText>();
        if (!labels.empty()) text = labels.front();
    }
    if (glow && !glowEffect) {
        auto* existing = node().getComponent<engine::Glow>();
        glowEffect = existing ? existing : &node().addComponent<engine::Glow>();
        glowEffect->visibility = 0;
    }
    // Comes last, so that label and halo are in place before the base class starts.
    TeskButton::start();
}

// A label 200 wide grows by (200 + 10) / 200 = 1.05, one 50 wide by the full 1.1 instead of 1.2;
// with the default `scaleAmount` the limit takes over above 100 units. No label or a zero width
// gives `scaleAmount`, which also avoids dividing by zero.
float TextButton::HoverScale() {
    const float width = text ? Util::GetPreferredWidthWrapped(*text) : 0;
    return width > 0 ? std::min(scaleAmount, (width + kWidestGrowth) / width) : scaleAmount;
}

void TextButton::DoStateTransitionDebounced(SelectionState state, bool instant) {
    engine::Color color = colors.forState(state);
    float scale = 1;
    // Pressed shrinks by about half of what hovering grows: 1.1 gives (1/1.1 + 1) / 2, about
    // 0.955.
    if (state == SelectionState::Highlighted) scale = HoverScale();
    else if (state == SelectionState::Pressed) scale = (1 / HoverScale() + 1) / 2;
    const bool glows = state == SelectionState::Highlighted || state == SelectionState::Pressed;
    if (engine::Glow* g = glowEffect.get()) {
        // Set only while lighting up, so a halo that fades out keeps its last colour.
        if (glows) g->color = color.withAlpha(color.a * kGlowAlpha);
        g->fadeTo(glows ? 1 : 0, instant ? 0 : colors.fadeDuration);
    }
    // Applied after the halo took its colour: the latch changes the label alone, and does so in
    // every state, disabled included.
    if (activated) color = colors.forState(SelectionState::Pressed);

    // Stopped before anything new is set, or an old tween would go on writing over the new look.
    colorTween_.kill();
    scaleTween_.kill();
    TeskText* label = text.get();
    if (instant) {
        if (label) label->color = color;
        return;
    }
    if (label) colorTween_ = engine::tween::color(*label, color, colors.fadeDuration);
    scaleTween_ = engine::tween::scale(node(), {scale, scale}, colors.fadeDuration);
}

ColorBlock TextButton::PaletteColors() {
    ColorBlock block;
    block.normalColor = palette::cyan;
    block.highlightedColor = palette::highlight;
    block.pressedColor = palette::mint;
    block.selectedColor = palette::cyan;
    block.disabledColor = palette::grey.withAlpha(0.6f);
    block.fadeDuration = 0.12f;
    return block;
}

TextButton& TextButton::Create(engine::Node& parent, std::string name, std::string templateText, UiContext ui,
                               engine::Vec2 size, Backdrop backdrop) {
    using namespace engine::ui;
    TextButton* button = nullptr;
    // `bind` has to come before `children`, whose lambda writes the label into `button->text`.
    build(parent, std::move(name)).size(size.x, size.y).with<TextButton>(std::move(ui)).bind(button).children([&](engine::Node& n) {
        if (backdrop == Backdrop::Pill) {
            build(n, "backdrop").stretch().with<engine::Panel>([&](engine::Panel& p) {
                p.color = palette::deepTeal;
                p.cornerRadius = size.y / 2;
                p.borderWidth = 3;
                p.borderColor = palette::grey;
            });
        }
        engine::Node& label = build(n, "label").stretch(8);
        auto& text = label.addComponent<TeskText>();
        text.setFontSize(40);
        text.setCharacterSpacing(4);
        text.setAlignment(engine::TextAlign::Center);
        text.verticalAlign = engine::VerticalAlign::Middle;
        text.TemplateText(std::move(templateText));
        button->text = text;
    });
    button->colors = PaletteColors();
    button->glow = true;
    return *button;
}

TextButton& TextButton::CreatePicture(engine::Node& parent, std::string name, std::string picture, UiContext ui,
                                      engine::Vec2 size) {
    using namespace engine::ui;
    TextButton& button = Create(parent, std::move(name), "", std::move(ui), size, Backdrop::None);
    // The label already exists by now, so the picture is moved ahead of it in the child order.
    build(button.node(), "picture").stretch().with<engine::Image>(std::move(picture)).node().setAsFirstSibling();
    return button;
}

} // namespace game
