#pragma once
// Shows a tooltip while the pointer is over its control (or its TeskButton has keyboard focus), when
// the tooltip setting is on. The content is, by preference: the text callback's text and values,
// the content callback's object, `tooltipContent`, or `tooltipText` with `tooltipValues`.
#include "engine/input/PointerHandler.hpp"
#include "game/ui/Tooltip.hpp"
#include "game/ui/UiContext.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game {

class TooltipOnHover : public engine::PointerHandler {
public:
    using TextAndValues = std::pair<std::string, std::vector<std::string>>;

    explicit TooltipOnHover(UiContext ui = {});

    UiContext ui;
    std::string tooltipText;
    std::vector<std::string> tooltipValues;
    engine::Ref<engine::Node> tooltipContent;
    std::function<TextAndValues()> GetTextCallback;
    std::function<engine::Node*()> GetContentCallback;
    engine::Ref<Tooltip> tooltipOverride;
    unsigned tooltipIndex = 0;
    std::string hoverId;
    bool hovered = false;
    engine::Ref<Tooltip> tooltip;

    // Writing any of the three while hovered shows the change at once.
    void TooltipText(std::string text);
    void TooltipValues(std::vector<std::string> values);
    void TooltipContent(engine::Node* content);
    void TooltipOverride(Tooltip* t) { tooltipOverride = t; tooltip = t; }
    void TooltipIndex(unsigned index) { tooltipIndex = index; }

    void HideTooltip(bool instant);
    // Takes entry `tooltipIndex` of the nearest DefaultTooltipContainer above.
    void SetTooltipLeftRight();
    void OnHoverOn();
    void OnHoverOff();

    void onPointerEnter(const engine::PointerEvent&) override;
    void onPointerExit(const engine::PointerEvent&) override;

protected:
    void start() override;
    void onDisable() override;

private:
    bool pointerOver_ = false;
};

} // namespace game
