#pragma once
// A laid-out text as textured quads on the glyph atlas: one per visible glyph and one per underline
// or strike segment, coloured per run. Quads on the same page draw as one batch.
#include "engine/math/Math.hpp"
#include "engine/text/GlyphAtlas.hpp"
#include "engine/text/TextLayout.hpp"

#include <cstdint>
#include <vector>

namespace engine {

struct TextQuad {
    int page = 0;
    Vec2 corners[4]; // window pixels: bottom-left, top-left, top-right, bottom-right
    Rect uv;         // on the page, v0 at the top
    Color color;
};

struct TextMeshSettings {
    Affine toWindow;                     // layout pixels (y down) to window pixels
    Color color;                         // of runs without a colour tag
    float alpha = 1;                     // group opacity, applied to every run
    size_t visibleChars = SIZE_MAX;      // typewriter limit
};

// Appends to `out`; glyphs not yet in the atlas are rasterised now.
void buildTextMesh(const RichText& text, const TextLayout& layout, GlyphAtlas& atlas,
                   const TextMeshSettings& settings, std::vector<TextQuad>& out);

} // namespace engine
