#pragma once
// A button whose label shows its state: the text takes the state's colour and the button grows a
// little under the pointer and shrinks a little when pressed. A latched (activated) button keeps
// the pressed colour. With `glow`, a soft halo in the state's colour lights up under the pointer
// and while pressed.
#include "engine/effects/SoftUnderlay.hpp"
#include "game/ui/TeskButton.hpp"
#include "game/ui/TeskText.hpp"

#include <string>

namespace game {

class TextButton : public TeskButton {
public:
    explicit TextButton(UiContext ui = {});

    // The label; found among the node's descendants at the first frame when not set.
    engine::Ref<TeskText> text;
    float scaleAmount = 1.1f;
    // Read at the first frame: a Glow under the button (made then when there is none).
    bool glow = false;
    engine::Ref<engine::Glow> glowEffect;

    // The highlighted scale: `scaleAmount`, or less for a wide label, which grows by at most 10 units.
    float HoverScale();

    enum class Backdrop { Pill, None };
    // A finished button in the palette, `size` canvas units, centred in its parent: the label in
    // light cyan (yellow-green under the pointer, mint when pressed), over a rounded dark panel
    // ("backdrop") or alone.
    static TextButton& Create(engine::Node& parent, std::string name, std::string templateText, UiContext ui,
                              engine::Vec2 size = {440, 110}, Backdrop backdrop = Backdrop::Pill);
    // A round picture button (the room's and the dialogs' buttons): the picture grows under the
    // pointer and shrinks when pressed, with an empty label for a caption set later.
    static TextButton& CreatePicture(engine::Node& parent, std::string name, std::string picture, UiContext ui,
                                     engine::Vec2 size = {140, 140});
    // The palette's colour block of a text button.
    static ColorBlock PaletteColors();

protected:
    void start() override;
    void DoStateTransitionDebounced(SelectionState state, bool instant) override;

private:
    engine::TweenHandle colorTween_, scaleTween_;
};

} // namespace game
