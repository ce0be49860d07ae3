/*
 * Builds a popup of seven colour swatches and uses it to recolour one filter's image and the
 * colour stored in its data. Opening remembers the image's colour, places the frame beside the
 * image and fades the image out while the panel fades in. Choosing a swatch writes the new colour
 * and then closes; closing in any other way writes the remembered colour back. The active image
 * and index are shared by all these steps and are cleared last, when the panel closes.
 */
#include "game/filters/ColorsPanel.hpp"

#include "engine/effects/SoftUnderlay.hpp"
#include "engine/input/Focus.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/PointerHandler.hpp"
#include "engine/motion/Tweens.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Image.hpp"
#include "engine/scene/Group.hpp"
#include "engine/ui/Build.hpp"
#include "game/filters/FilterRules.hpp"
#include "game/util/Util.hpp"
#include "game/ui/FocusLater.hpp"
#include "game/ui/TextButton.hpp"

#include <algorithm>
#include <cstdio>

namespace game {
namespace {

using namespace engine::ui;

constexpr engine::Vec2 kFrameSize{600, 180};
constexpr float kSwatchSize = 64, kSwatchStep = 76;
// The frame's notch reaches this far above its top edge's middle.
constexpr float kGapToImage = 16;

} // namespace

// The order matters: swatch i is built from colour i, and focusCurrentSwatch uses the same index
// to pick the swatch to focus.
const std::vector<engine::Color>& ColorsPanel::swatchColours() {
    static const std::vector<engine::Color> colours = {
        engine::Color::rgb(0x5EA585), engine::Color::rgb(0x6BE9BE), engine::Color::rgb(0x6BC6E8),
        engine::Color::rgb(0xD5E26C), engine::Color::rgb(0xF6E27A), engine::Color::rgb(0xE9564B),
        engine::Color::rgb(0xF06C7E)};
    return colours;
}

ColorsPanel& ColorsPanel::Create(engine::Node& parent, UiContext ui, FilterList& filters) {
    engine::Node& node = parent.addChild("colorsPanel");
    node.rect().stretch();
    return node.addComponent<ColorsPanel>(std::move(ui), filters);
}

void ColorsPanel::awake() {
    engine::Ref<ColorsPanel> self(this);
    engine::Node& root = node();
    // A full-size area built before the frame, so a click beside the frame closes the panel. The
    // frame's HitBlocker keeps clicks on the frame itself from counting as outside.
    build(root, "outside").stretch().with<engine::PointerCallbacks>([self](engine::PointerCallbacks& p) {
        p.click = [self](const engine::PointerEvent&) {
            if (self) self->Deactivate();
        };
    });
    group_ = root.addComponent<engine::Group>();
    root.addComponent<engine::FocusScope>().cancel = [self] {
        if (self) self->Deactivate();
    };

    engine::Node& frame = build(root, "frame").anchor(Center).size(kFrameSize.x, kFrameSize.y)
                              .with<engine::HitBlocker>()
                              .with<engine::FocusGroup>([](engine::FocusGroup& g) { g.arrows = engine::FocusGroup::Arrows::All; });
    frame_ = frame;
    picture_ = build(frame, "picture").stretch().with<engine::Image>("Images/coding/swatch-frame").node();
    const auto& colours = swatchColours();
    // Centres the row: seven swatches at step 76 run from x = -228 to 228, which with half a
    // swatch (32) reaches 260 of the frame's 300.
    const float firstX = -kSwatchStep * static_cast<float>(colours.size() - 1) / 2;
    for (size_t i = 0; i < colours.size(); ++i) {
        // Room for any size_t, so optimised builds see no truncation.
        char name[32];
        std::snprintf(name, sizeof name, "swatch%02zu", i + 1);
        TextButton& swatch = TextButton::Create(frame, name, "", ui_, {kSwatchSize, kSwatchSize}, TextButton::Backdrop::None);
        swatch.node().rect().anchoredPosition = {firstX + kSwatchStep * static_cast<float>(i), -14};
        build(swatch.node(), "colour").stretch().with<engine::Image>([&](engine::Image& img) {
            img.path = "Images/coding/swatch";
            img.color = colours[i];
        });
        const engine::Color colour = colours[i];
        swatch.onClick.addListener([self, colour] {
            if (self) self->ColorActiveFilter(colour);
        });
        swatches.emplace_back(swatch);
    }
    root.setActive(false);
}

// Turns false as soon as Deactivate clears the image, though the node stays active until the fade
// ends. The panel can therefore be opened again during its own fade-out.
bool ColorsPanel::shown() const { return node().activeSelf() && activeFilterImage; }

void ColorsPanel::Activate(int filterIndex, engine::Image& image) {
    if (shown()) return;
    // The list may hold empty entries, so an index within range is not enough.
    if (filterIndex < 0 || filterIndex >= static_cast<int>(filters_.size()) || !filters_[static_cast<size_t>(filterIndex)]) {
        engine::Log::errorf("Colors Panel - no filter ", filterIndex, " to recolour");
        return;
    }
    activeFilterIndex = filterIndex;
    activeFilterImage = image;
    // Must be read before the fade below starts changing the image's alpha, because Deactivate
    // restores this value.
    rememberedColour_ = image.color;
    newColorSelected = false;

    // Below the image when the frame fits under it, else above; always inside the parent.
    engine::Node& root = node();
    root.setActive(true);
    engine::Vec2 corners[4];
    image.node().worldCorners(corners);
    engine::Node& parent = *root.parent();
    const engine::Vec2 top = parent.worldToLocal((corners[1] + corners[2]) / 2);
    const engine::Vec2 bottom = parent.worldToLocal((corners[0] + corners[3]) / 2);
    const engine::Vec2 centre = (top + bottom) / 2;
    const engine::Rect area = parent.rect().rect;
    const float upper = std::max(top.y, bottom.y), lower = std::min(top.y, bottom.y);
    // The frame needs 196 units (gap 16 plus height 180) between the image's lower edge and the
    // parent's bottom. With the lower edge at 0 and the bottom at -300 it fits, and its centre
    // lands at -106.
    const bool below = lower - kGapToImage - kFrameSize.y > area.y;
    float y = below ? lower - kGapToImage - kFrameSize.y / 2 : upper + kGapToImage + kFrameSize.y / 2;
    const float x = std::clamp(centre.x, area.x + kFrameSize.x / 2, area.x + area.w - kFrameSize.x / 2);
    engine::RectTransform& r = frame_->rect();
    r.anchoredPosition = {x, y};
    // The notch points at the image: upwards below it, downwards above it.
    picture_->rect().scale = {1, below ? 1.f : -1.f};
    // Shifts the swatches 14 units away from the notch, whose side changes with the flip.
    for (auto& swatch : swatches) swatch->node().rect().anchoredPosition.y = below ? -14.f : 14.f;

    // A closing fade may still be running, and its completion would hide the panel just reopened.
    fade_.kill();
    group_->alpha = 0;
    fade_ = engine::tween::fade(*group_, 1, dropDownFadeDuration);
    engine::tween::anchoredY(*frame_, y, dropDownFadeDuration);
    // The offset start lies on the image's side, so the frame moves away from the image to y.
    r.anchoredPosition.y = y + (below ? 24.f : -24.f);
    engine::tween::color(image, image.color.withAlpha(0), dropDownFadeDuration);
    ui_.playEffect(0);
    focusCurrentSwatch();
}

void ColorsPanel::focusCurrentSwatch() {
    if (swatches.empty()) return;
    size_t chosen = 0;
    const auto& colours = swatchColours();
    for (size_t i = 0; i < colours.size(); ++i) {
        // Compared as hex text with alpha set to 1, so transparency does not prevent a match. A
        // colour outside the palette leaves the first swatch chosen.
        if (Util::ColorToHexString(colours[i]) == Util::ColorToHexString(rememberedColour_.withAlpha(1))) chosen = i;
    }
    startRoutine(FocusWhenAble(ui_.input, swatches[chosen]->node()));
}

void ColorsPanel::applyColour(engine::Color colour) {
    if (engine::Image* image = activeFilterImage.get()) {
        // Takes the new colour at the current, possibly faded alpha, then tweens to the full
        // colour, so the image fades back in without a jump.
        image->color = colour.withAlpha(image->color.a);
        engine::tween::color(*image, colour, dropDownFadeDuration);
    }
    if (activeFilterIndex < 0 || activeFilterIndex >= static_cast<int>(filters_.size())) return;
    filterData* filter = filters_[static_cast<size_t>(activeFilterIndex)].get();
    if (!filter) return;
    filter->filterImageColorHexString = Util::ColorToHexString(colour);
    onFilterRecoloured.invoke(activeFilterIndex);
}

void ColorsPanel::ColorActiveFilter(engine::Color colour) {
    if (!shown()) return;
    applyColour(colour);
    // Set before Deactivate, which would otherwise put the remembered colour back over the choice.
    newColorSelected = true;
    Deactivate();
}

void ColorsPanel::Deactivate() {
    if (!shown()) return;
    // Cancelling goes through applyColour too, so it rewrites the filter's hex string and raises
    // onFilterRecoloured. It has to run before the index and image are cleared below.
    if (!newColorSelected) applyColour(rememberedColour_);
    if (engine::Input* input = ui_.input) {
        // Focus is dropped only when it sits inside this panel; focus held elsewhere is left
        // alone.
        if (engine::FocusStop* stop = input->focusedStop(); stop && stop->node().getComponentInAncestors<ColorsPanel>() == this) {
            input->setFocusedStop(nullptr);
        }
    }
    engine::Ref<engine::Node> hide(node());
    fade_ = engine::tween::fade(*group_, 0, dropDownFadeDuration).onComplete([hide] {
        if (hide) hide->setActive(false);
    });
    activeFilterImage = {};
    activeFilterIndex = -1;
}

} // namespace game
