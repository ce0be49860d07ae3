#pragma once
// The colour swatches of a saved filter. The coding screen opens the panel on the colour image of
// a filter's entry; a swatch recolours the filter at once, without a save and without marking the
// sandbox unsaved: its record, that image, and through `onFilterRecoloured` every other entry of
// the filter (the feed's). Closing without a choice keeps the colour, written in its eight-digit
// form. A filter is never told by its colour alone: both lists show its name beside it.
//
//   colorsPanel = ColorsPanel::Create(screenNode, context.ui(), controller.filters);   // the screen's last child
//   colourButton.onClick.addListener([=] { colorsPanel->Activate(index, *colourImage); });
//   colorsPanel->onFilterRecoloured.addListener([this](int index) { onFilterEntryChanged.invoke(index); });
//
// Keys: the arrows move between the swatches, Enter picks, Escape closes. A click beside the panel
// closes it too.
#include "engine/motion/Tween.hpp"
#include "engine/scene/Event.hpp"
#include "engine/scene/Ref.hpp"
#include "game/core/Records.hpp"
#include "game/ui/UiContext.hpp"

#include <vector>

namespace engine {
class Group;
class Image;
} // namespace engine

namespace game {

class TextButton;

class ColorsPanel : public engine::Component {
public:
    static constexpr float dropDownFadeDuration = 0.2f;

    // A closed panel over the whole of `parent`, named "colorsPanel".
    static ColorsPanel& Create(engine::Node& parent, UiContext ui, FilterList& filters);
    ColorsPanel(UiContext ui, FilterList& filters) : ui_(std::move(ui)), filters_(filters) {}

    // The swatches' colours, left to right.
    static const std::vector<engine::Color>& swatchColours();
    std::vector<engine::Ref<TextButton>> swatches;

    // The filter being recoloured and its entry's colour image; -1 and none while closed.
    int activeFilterIndex = -1;
    engine::Ref<engine::Image> activeFilterImage;
    bool newColorSelected = false;
    // A filter's colour changed: its index (the record holds the new colour).
    engine::Event<int> onFilterRecoloured;

    // Opens beside `image`, the colour image of filter `filterIndex`'s entry; nothing while open.
    void Activate(int filterIndex, engine::Image& image);
    // The swatch `colour` chosen: the filter takes it and the panel closes.
    void ColorActiveFilter(engine::Color colour);
    // Closes; without a choice the filter keeps (and writes) its colour.
    void Deactivate();
    bool shown() const;

protected:
    void awake() override;

private:
    void applyColour(engine::Color colour);
    // The keyboard starts on the swatch of the filter's colour (the first when none is).
    void focusCurrentSwatch();

    UiContext ui_;
    FilterList& filters_;
    engine::Ref<engine::Node> frame_, picture_;
    engine::TweenHandle fade_;
    engine::Ref<engine::Group> group_;
    engine::Color rememberedColour_{};
};

} // namespace game
