/*
 * Builds a hexagonal button out of five stacked children and keeps their colour, size, fill and
 * text in step with its state. `Create` binds the parts directly, while `start()` looks up by
 * child order whatever is still unbound, so the order of the children matters. State changes go
 * through one method that owns four tweens and replaces them together. The group listens to the
 * hover events of the buttons below it, writes the hovered one's title into its caption and puts
 * the first value back afterwards.
 */
#include "game/ui/HexButton.hpp"

#include "engine/motion/Tweens.hpp"
#include "engine/ui/Build.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/TeskClipper.hpp"
#include "game/util/Util.hpp"

namespace game {
namespace {
constexpr std::string_view kIconPrefix = "$icon:";
}

HexButton::HexButton(UiContext context) : TeskButton(std::move(context)) {}

void HexButton::start() {
    // Each lookup fills only an empty reference, and a missing child or component leaves it empty,
    // which the other methods check for. The base class starts last, so the parts are already
    // bound when it runs.
    auto child = [this](size_t i) { return node().child(i); };
    if (!bg && child(0)) bg = child(0)->getComponent<engine::Image>();
    if (!fillBg && child(1)) fillBg = child(1)->getComponent<engine::Image>();
    if (!outline && child(2)) outline = child(2)->getComponent<engine::Image>();
    if (!iconObj && child(3)) iconObj = child(3)->getComponent<TeskText>();
    if (!counterObj && child(4)) counterObj = child(4)->getComponent<TeskText>();
    TeskButton::start();
}

void HexButton::DoStateTransitionDebounced(SelectionState state, bool instant) {
    // An activated button keeps the pressed background in every state, while its icon, glow and
    // size follow the real one. Hovered while activated, it shows the pressed background at scale
    // 1.08 with the icon in its normal colour.
    engine::Color background = colors.forState(activated ? SelectionState::Pressed : state);
    const float scale = state == SelectionState::Highlighted ? scaleAmount : 1;
    const engine::Color icon = state == SelectionState::Pressed ? textColorPressed : textColor;
    // Killed ahead of the instant path too, since a running tween would overwrite the colours set
    // there.
    for (auto* tween : {&bgColor_, &bgScale_, &outlineScale_, &iconColor_}) tween->kill();
    engine::Image* b = bg.get();
    engine::Image* o = outline.get();
    TeskText* i = iconObj.get();
    if (engine::Glow* g = glow.get()) {
        g->color = glowColorPressed;
        g->fadeTo(state == SelectionState::Pressed ? 1 : 0, instant ? 0 : colors.fadeDuration);
    }
    if (instant) {
        if (b) b->color = background;
        if (i) i->color = icon;
        return;
    }
    const float d = colors.fadeDuration;
    if (b) {
        bgColor_ = engine::tween::color(*b, background, d);
        bgScale_ = engine::tween::scale(b->node(), {scale, scale}, d);
    }
    if (o) outlineScale_ = engine::tween::scale(o->node(), {scale, scale}, d);
    if (i) iconColor_ = engine::tween::color(*i, icon, d);
}

void HexButton::Counter(std::string text) {
    counterText = std::move(text);
    if (TeskText* c = counterObj.get()) {
        c->TemplateText(counterText);
        c->node().setActive(!counterText.empty());
    }
}

void HexButton::Progress(float value) {
    // Input is clamped, so 1.4 is kept as 1, and -0.2 as 0, which hides the fill. The number is
    // stored even when there is no fill image.
    progress = Util::Clamp(value, 0.f, 1.f);
    engine::Image* fill = fillBg.get();
    if (!fill) return;
    engine::Node& n = fill->node();
    // A fill that was not built by `Create` may lack a clipper, so one is added on first use.
    auto* clipper = n.getComponent<TeskClipper>();
    (clipper ? *clipper : n.addComponent<TeskClipper>()).Progress(progress);
    n.setActive(progress > 0);
}

std::string HexButton::Icon() const {
    if (!iconObj) return {};
    // `$icon:dice` comes back as `dice`, and text without the prefix comes back whole.
    const std::string& text = iconObj->TemplateText();
    return text.starts_with(kIconPrefix) ? text.substr(kIconPrefix.size()) : text;
}

void HexButton::Icon(const std::string& name) {
    if (TeskText* i = iconObj.get()) i->TemplateText(std::string(kIconPrefix) + name);
}

ColorBlock HexButton::PaletteColors() {
    ColorBlock block;
    block.normalColor = engine::Color::rgb(0x03494B);
    block.highlightedColor = engine::Color::rgb(0x0B6163);
    block.pressedColor = palette::filterGreen;
    block.selectedColor = block.normalColor;
    block.disabledColor = palette::grey.withAlpha(0.5f);
    block.fadeDuration = 0.12f;
    return block;
}

HexButton& HexButton::Create(engine::Node& parent, std::string name, std::string id, const std::string& icon,
                             UiContext ui) {
    using namespace engine::ui;
    // `bind` fills these pointers while the tree is built, so they are read only after the whole
    // chain has run.
    HexButton* button = nullptr;
    engine::Image *background = nullptr, *fill = nullptr, *edge = nullptr;
    TeskText *iconText = nullptr, *counter = nullptr;
    engine::Glow* halo = nullptr;
    build(parent, std::move(name)).size(180, 200).with<HexButton>(std::move(ui)).bind(button).with<engine::Glow>([](engine::Glow& g) {
        g.visibility = 0;
        g.spread = -20; // the hexagon sits inside its rect
    }).bind(halo).children([&](engine::Node& n) {
        build(n, "bg").stretch().with<engine::Image>("Images/ui/hex-bg").bind(background);
        // Inactive to match a `progress` of 0, and given its clipper now so that `Progress` finds
        // one.
        build(n, "fill").stretch().active(false).with<engine::Image>("Images/ui/hex-fill").with<TeskClipper>().bind(fill);
        build(n, "outline").stretch().with<engine::Image>("Images/ui/hex-outline").bind(edge);
        build(n, "icon").stretch(30).with<TeskText>([](TeskText& t) {
            t.setFontSize(72);
            t.setAlignment(engine::TextAlign::Center);
            t.verticalAlign = engine::VerticalAlign::Middle;
        }).bind(iconText);
        build(n, "counter").anchor(TopRight).at(-6, -14).size(64, 44).active(false).with<TeskText>([](TeskText& t) {
            t.color = palette::highlight;
            t.setFontSize(30);
            t.setBold(true);
            t.setAlignment(engine::TextAlign::Center);
            t.verticalAlign = engine::VerticalAlign::Middle;
        }).bind(counter);
    });
    button->glow = halo;
    button->bg = background;
    button->fillBg = fill;
    button->outline = edge;
    button->iconObj = iconText;
    button->counterObj = counter;
    button->colors = PaletteColors();
    button->id = std::move(id);
    // Comes after `iconObj` is bound, because the setter does nothing without it.
    button->Icon(icon);
    return *button;
}

// --- HexButtonGroup -------------------------------------------------------------------------------

void HexButtonGroup::start() {
    if (!caption) {
        engine::Node* first = node().child(0);
        auto texts = first ? first->getComponentsInDescendants<TeskText>() : std::vector<TeskText*>{};
        if (!texts.empty()) caption = texts.front();
    }
    if (!caption) return;
    initialValue = caption->GetTemplateValue(0);
    engine::Ref<HexButtonGroup> self(this);
    // Only buttons that exist at this point get listeners, so the caller has to add them before
    // the group starts.
    for (HexButton* button : node().getComponentsInDescendants<HexButton>()) {
        engine::Ref<HexButton> hex(button);
        button->onHover.addListener([self, hex] {
            // An id of `luck` looks up `stats.luck.title`. The references are tested because the
            // objects may be gone when the event fires.
            if (self && self->caption && hex) self->caption->SetTemplateValue(Util::T("stats." + hex->id + ".title"), 0);
        });
        button->onHoverOff.addListener([self] {
            if (self && self->caption) self->caption->SetTemplateValue(self->initialValue, 0);
        });
    }
}

HexButtonGroup& HexButtonGroup::Create(engine::Node& parent, std::string name, std::string captionTemplate,
                                       std::string initial) {
    using namespace engine::ui;
    engine::Node& group = build(parent, std::move(name)).stretch();
    // Built first so that it becomes child 0, where `start()` looks when no caption is bound.
    TeskText& caption = TeskText::Create(std::move(captionTemplate), std::vector<std::string>{std::move(initial)}, group,
                                         "caption");
    caption.node().rect().anchorAt(Top);
    caption.node().rect().pivot = Top;
    caption.node().rect().sizeDelta = {800, 60};
    caption.setAlignment(engine::TextAlign::Center);
    auto& hexGroup = group.addComponent<HexButtonGroup>();
    hexGroup.caption = caption;
    return hexGroup;
}

} // namespace game
