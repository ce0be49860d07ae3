#pragma once
// The hexagonal icon button of the stats and the codex: its background takes the state's colour
// and, under the pointer, it and the outline grow a little; a fill shows a progress from the
// bottom up and a small counter sits in the corner. Children 0 to 4 are the background, the fill,
// the outline, the icon and the counter.
//
// `HexButtonGroup` names the hovered button in a caption: the first text under its child 0.
#include "engine/effects/SoftUnderlay.hpp"
#include "engine/render/Image.hpp"
#include "game/ui/TeskButton.hpp"
#include "game/ui/TeskText.hpp"

#include <string>

namespace game {

class HexButton : public TeskButton {
public:
    explicit HexButton(UiContext ui = {});

    static constexpr engine::Color textColor = engine::Color::rgba(0xE1E0CE98);
    static constexpr engine::Color textColorPressed = engine::Color::rgba(0xD3EAAACD);
    static constexpr engine::Color glowColorPressed = engine::Color::rgba(0xCDF489FF);

    engine::Ref<engine::Image> bg, fillBg, outline;
    engine::Ref<TeskText> iconObj, counterObj;
    // Lit in `glowColorPressed` while pressed.
    engine::Ref<engine::Glow> glow;
    std::string id, counterText;
    float progress = 0;
    float scaleAmount = 1.08f;

    const std::string& Id() const { return id; }
    const std::string& Counter() const { return counterText; }
    // Hidden when empty.
    void Counter(std::string text);
    float Progress() const { return progress; }
    // The fill's share of the height, from the bottom; hidden at 0.
    void Progress(float value);
    // The icon font's name, without the "$icon:" prefix.
    std::string Icon() const;
    void Icon(const std::string& name);

    // A finished hex button, 180 x 200 centred in its parent, in the palette's teals.
    static HexButton& Create(engine::Node& parent, std::string name, std::string id, const std::string& icon,
                             UiContext ui);
    static ColorBlock PaletteColors();

protected:
    void start() override;
    void DoStateTransitionDebounced(SelectionState state, bool instant) override;

private:
    engine::TweenHandle bgColor_, bgScale_, outlineScale_, iconColor_;
};

class HexButtonGroup : public engine::Component {
public:
    engine::Ref<TeskText> caption;
    // The caption's value 0 before any hover.
    std::string initialValue;

    // A group whose caption (child 0) reads `captionTemplate` with `initial` as its value 0; the
    // caller adds the hex buttons under it.
    static HexButtonGroup& Create(engine::Node& parent, std::string name, std::string captionTemplate,
                                  std::string initial);

protected:
    void start() override;
};

} // namespace game
