#include "engine/text/TextMesh.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct TextQuad {
    int page = 0;
    Vec2 corners[4]; // window pixels: bottom-left, top-left, top-right, bottom-right
    Rect uv;         // on the page, v0 at the top
    Color color;
};

void addQuad(std::vector<TextQuad>& out, const Affine& m, Rect r, int page, const Rect& uv, const Color& color) {
    TextQuad& q = out.emplace_back();
    q.page = page;
    q.corners[0] = m.apply({r.x, r.y + r.h});
    q.corners[1] = m.apply({r.x, r.y});
    q.corners[2] = m.apply({r.x + r.w, r.y});
    q.corners[3] = m.apply({r.x + r.w, r.y + r.h});
    q.uv = uv;
    q.color = color;
}

// A run of underline or strike being extended glyph by glyph.
struct Segment {
    bool open = false;
    float x0 = 0, x1 = 0, y = 0, thickness = 0;
    uint32_t line = 0;
    Color color;
};

} // namespace

void buildTextMesh(const RichText& text, const TextLayout& layout, GlyphAtlas& atlas,
                   const TextMeshSettings& s, DrawList& list) {
    // Pages may be added while glyphs are rasterised, so quads wait for the upload.
    static std::vector<TextQuad> out;
    out.clear();
    const size_t count = std::min(s.visibleChars, text.chars.size());
    const Rect white = atlas.whiteUv();
    Segment segments[2]; // underline, strike
    auto flush = [&](Segment& seg) {
        if (seg.open) addQuad(out, s.toWindow, {seg.x0, seg.y, seg.x1 - seg.x0, seg.thickness}, 0, white, seg.color);
        seg.open = false;
    };
    for (size_t i = 0; i < count; ++i) {
        const LaidGlyph& g = layout.glyphs[i];
        const RichStyle& style = text.style(i);
        Color color = style.color ? style.color->withAlpha(style.color->a * s.color.a) : s.color;
        color.a *= s.alpha;
        char32_t cp = text.chars[i];
        if (cp != '\n') {
            const GlyphAtlas::Glyph& glyph = atlas.glyph(g.face, g.pixelSize, cp, g.icon);
            if (glyph.page >= 0) {
                float x = std::round(g.x + g.penOffset + glyph.left);
                float y = std::round(g.baseline - glyph.top);
                addQuad(out, s.toWindow, {x, y, glyph.width, glyph.height}, glyph.page, glyph.uv, color);
            }
        }
        // Decorations stop at line ends and at trailing spaces of a line.
        const LaidLine& line = layout.lines[g.line];
        bool ink = cp != '\n' && g.x < line.left + line.width - 0.01f;
        const bool flags[2] = {style.underline && ink, style.strike && ink};
        for (int k = 0; k < 2; ++k) {
            Segment& seg = segments[k];
            if (!flags[k]) {
                flush(seg);
                continue;
            }
            float px = float(g.pixelSize);
            float thickness = std::max(1.f, std::round(px * 0.06f));
            float y = std::round(k == 0 ? g.baseline + px * 0.1f : g.baseline - px * 0.3f);
            float x1 = std::min(g.x + g.advance, line.left + line.width);
            if (seg.open && seg.line == g.line && seg.y == y && seg.thickness == thickness && seg.color == color &&
                std::abs(seg.x1 - g.x) < 2) {
                seg.x1 = x1;
                continue;
            }
            flush(seg);
            seg = {true, g.x, x1, y, thickness, g.line, color};
        }
    }
    flush(segments[0]);
    flush(segments[1]);
    atlas.upload();
    for (const TextQuad& q : out) list.addQuad(atlas.texture(q.page), q.corners, q.uv, q.color);
}

} // namespace engine
