#pragma once
// A laid-out text as textured quads on the glyph atlas: one per visible glyph and one per underline
// or strike segment, coloured per run. Quads on the same atlas page draw as one batch.
#include "engine/math/Math.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/text/GlyphAtlas.hpp"
#include "engine/text/TextLayout.hpp"

#include <cstdint>

namespace engine {

struct TextMeshSettings {
    Affine toWindow;                     // layout pixels (y down) to window pixels
    Color color;                         // of runs without a colour tag; its alpha fades every run
    float alpha = 1;                     // group opacity, applied to every run
    size_t visibleChars = SIZE_MAX;      // typewriter limit
};

// Appends to `out`; glyphs not yet in the atlas are rasterised and uploaded now.
void buildTextMesh(const RichText& text, const TextLayout& layout, GlyphAtlas& atlas,
                   const TextMeshSettings& settings, DrawList& out);

} // namespace engine
