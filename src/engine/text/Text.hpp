#pragma once
// A rich-text label: markup (see RichText.hpp) laid out in the node's rect and drawn from the shared
// glyph atlas as one batch. The layout is cached and redone only when the text, a setting that
// changes the layout, the rect's width or the canvas scale change. In a list it asks for its
// unwrapped width and for its height wrapped at the width the list gives it.
#include "engine/math/Math.hpp"
#include "engine/render/Graphic.hpp"
#include "engine/text/GlyphAtlas.hpp"
#include "engine/text/TextLayout.hpp"
#include "engine/text/TextMesh.hpp"
#include "engine/ui/Layout.hpp"

#include <string>
#include <vector>

namespace engine {

enum class VerticalAlign : uint8_t { Top, Middle, Bottom };
// What happens to lines below the rect: drawn anyway, or left out.
enum class TextOverflow : uint8_t { Overflow, Truncate };

class Text : public Graphic, public LayoutSource {
public:
    VerticalAlign verticalAlign = VerticalAlign::Top;
    TextOverflow overflow = TextOverflow::Overflow;
    // Characters drawn, from the start (a typewriter); negative: all.
    int maxVisibleCharacters = -1;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    float fontSize() const { return settings_.fontSize; }
    void setFontSize(float size);
    bool bold() const { return settings_.bold; }
    void setBold(bool bold);
    // Hundredths of an em added after every character.
    float characterSpacing() const { return settings_.characterSpacing; }
    void setCharacterSpacing(float spacing);
    TextAlign alignment() const { return settings_.align; }
    void setAlignment(TextAlign align);
    bool wrapping() const { return settings_.wrap; }
    void setWrapping(bool wrap);
    // Off: the text is shown as it stands, tags and all (typed text).
    bool richText() const { return richText_; }
    void setRichText(bool on);
    // Metrics come from the shared font library unless a test gives its own.
    void setFonts(FontSource& fonts);

    // Measurement, in reference units.
    // The widest line without wrapping.
    float preferredWidth();
    // All lines at the rect's width.
    float preferredHeight();
    // The preferred width and the height at `width`; no minimum.
    LayoutSizes layoutSizes(float width) override;
    // Each laid-out line at the rect's width, without trailing spaces.
    std::vector<float> lineWidths();
    // The widest line counting only the characters shown under `maxVisibleCharacters`.
    float renderedWidth();
    // Characters after markup is removed (what `maxVisibleCharacters` counts).
    size_t characterCount();

    // The current layout (pixels), refreshed first if anything changed.
    const TextLayout& layout();
    const RichText& parsed();
    // Maps layout pixels to window pixels for the current rect and world transform.
    Affine layoutToWindow();

    // The text's quads on `atlas`, colours multiplied by `alpha` (the node's group opacity). The
    // quads are kept until the layout, the colour, the visible part or the atlas's glyphs change;
    // moving, fading or scaling the node only maps them anew.
    void buildMesh(GlyphAtlas& atlas, float alpha, DrawList& out);
    // On the atlas of the context's renderer.
    void draw(DrawContext& ctx) override;
    // The rect and the laid-out lines, which may overflow it.
    void drawnCorners(Vec2 out[4]) override;

private:
    float scale() const;
    void invalidate();
    // The top of the first line in node space, by the vertical alignment.
    float textTop();
    // Laid out at `width` reference units (the rect's, or a list's while it measures).
    const TextLayout& layoutAt(float width);

    std::string text_;
    TextLayoutSettings settings_;
    FontSource* fonts_ = nullptr;
    bool richText_ = true;
    RichText rich_ = parseRichText("");
    bool parsed_ = true;
    TextLayout layout_;
    uint64_t layoutVersion_ = 0; // counts the layouts made
    bool dirty_ = true;
    struct KeptQuads {
        TextQuads quads;
        const GlyphAtlas* atlas = nullptr;
        uint64_t atlasEpoch = 0, layoutVersion = 0;
        size_t visibleChars = 0;
        Color color;
    };
    KeptQuads kept_;
    float laidWidth_ = -1, laidScale_ = -1;
    float preferredWidth_ = -1, preferredScale_ = -1; // the unwrapped width, cached the same way
};

} // namespace engine
