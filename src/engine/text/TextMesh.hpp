#pragma once
// A laid-out text as textured quads on the glyph atlas: one per visible glyph and one per underline
// or strike segment, coloured per run. Quads on the same atlas page draw as one batch.
#include "engine/math/Math.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/text/GlyphAtlas.hpp"
#include "engine/text/TextLayout.hpp"

#include <cstdint>
#include <vector>

namespace engine {

struct TextMeshSettings {
    Affine toWindow;                     // layout pixels (y down) to window pixels
    Color color;                         // of runs without a colour tag; its alpha fades every run
    float alpha = 1;                     // group opacity, applied to every run
    size_t visibleChars = SIZE_MAX;      // typewriter limit
};

// One glyph or decoration on an atlas page, in layout pixels (y down).
struct TextQuad {
    int page = 0;
    Rect box;
    Rect uv; // on the page, v0 at the top
    Color color; // before the group opacity
};

// A laid-out text as quads, kept by a text from frame to frame while nothing they depend on changes.
struct TextQuads {
    std::vector<TextQuad> quads;
    uint32_t pages = 0; // bit i: quads on page i
};

// The quads of the first `settings.visibleChars` characters in `settings.color` (`toWindow` and
// `alpha` are not used); glyphs not yet in the atlas are rasterised now.
void buildTextQuads(const RichText& text, const TextLayout& layout, GlyphAtlas& atlas,
                    const TextMeshSettings& settings, TextQuads& out);
// Appends them mapped by `toWindow`, their opacity times `alpha`, after uploading the atlas.
void addTextQuads(const TextQuads& quads, GlyphAtlas& atlas, const Affine& toWindow, float alpha, DrawList& out);

// Both at once.
void buildTextMesh(const RichText& text, const TextLayout& layout, GlyphAtlas& atlas,
                   const TextMeshSettings& settings, DrawList& out);

} // namespace engine
