/*
 * Turns a laid-out rich text into textured quads in layout pixels and, as a second step, maps them
 * onto a draw list. Building walks the visible characters once, placing a quad per drawable glyph
 * and stretching underline and strike segments alongside. Adding uploads the atlas and then
 * transforms the corners, so kept quads can be drawn again under another transform or opacity
 * without being rebuilt.
 */
#include "engine/text/TextMesh.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

void addQuad(TextQuads& out, Rect box, int page, const Rect& uv, const Color& color) {
    out.quads.push_back({page, box, uv, color});
    out.pages |= 1u << page;
}

// A run of underline or strike being extended glyph by glyph.
struct Segment {
    bool open = false;
    float x0 = 0, x1 = 0, y = 0, thickness = 0;
    uint32_t line = 0;
    Color color;
};

} // namespace

// The layout must come from this same text, since glyphs are looked up by character index.
void buildTextQuads(const RichText& text, const TextLayout& layout, GlyphAtlas& atlas,
                    const TextMeshSettings& s, TextQuads& out) {
    out.quads.clear();
    out.pages = 0;
    const size_t count = std::min(s.visibleChars, text.chars.size());
    Segment segments[2]; // underline, strike
    auto flush = [&](Segment& seg) {
        // Decorations sample the white spot of page 0, so only their colour shows.
        if (seg.open) addQuad(out, {seg.x0, seg.y, seg.x1 - seg.x0, seg.thickness}, 0, atlas.whiteUv(), seg.color);
        seg.open = false;
    };
    for (size_t i = 0; i < count; ++i) {
        const LaidGlyph& g = layout.glyphs[i];
        const RichStyle& style = text.style(i);
        // A coloured run still fades with the text: alpha 0.5 under a text alpha of 0.5 gives
        // 0.25.
        Color color = style.color ? style.color->withAlpha(style.color->a * s.color.a) : s.color;
        char32_t cp = text.chars[i];
        if (cp != '\n') {
            const GlyphAtlas::Glyph& glyph = atlas.glyph(g.face, g.pixelSize, cp, g.icon);
            // A negative page draws nothing, but the character still reaches the decoration code,
            // so an underline runs on through it.
            if (glyph.page >= 0) {
                float x = std::round(g.x + g.penOffset + glyph.left);
                float y = std::round(g.baseline - glyph.top);
                addQuad(out, {x, y, glyph.width, glyph.height}, glyph.page, glyph.uv, color);
            }
        }
        // Decorations stop at line ends and at trailing spaces of a line.
        const LaidLine& line = layout.lines[g.line];
        // The small tolerance keeps a trailing space that starts right at the ink's edge from
        // counting as ink through float rounding.
        bool ink = cp != '\n' && g.x < line.left + line.width - 0.01f;
        const bool flags[2] = {style.underline && ink, style.strike && ink};
        for (int k = 0; k < 2; ++k) {
            Segment& seg = segments[k];
            if (!flags[k]) {
                flush(seg);
                continue;
            }
            float px = float(g.pixelSize);
            // At 30 pixels this is 1.8, rounded to 2; small sizes keep at least one pixel.
            float thickness = std::max(1.f, std::round(px * 0.06f));
            float y = std::round(k == 0 ? g.baseline + px * 0.1f : g.baseline - px * 0.3f);
            float x1 = std::min(g.x + g.advance, line.left + line.width);
            // A segment grows only while line, height, thickness and colour match; gaps under 2
            // pixels, as kerning or spacing leave, are bridged.
            if (seg.open && seg.line == g.line && seg.y == y && seg.thickness == thickness && seg.color == color &&
                std::abs(seg.x1 - g.x) < 2) {
                seg.x1 = x1;
                continue;
            }
            flush(seg);
            seg = {true, g.x, x1, y, thickness, g.line, color};
        }
    }
    // Segments that reach the last visible character are still open here.
    flush(segments[0]);
    flush(segments[1]);
}

void addTextQuads(const TextQuads& quads, GlyphAtlas& atlas, const Affine& m, float alpha, DrawList& list) {
    atlas.upload();
    for (const TextQuad& q : quads.quads) {
        const Rect& r = q.box;
        // Bottom-left, top-left, top-right, bottom-right in the window.
        const Vec2 corners[4] = {m.apply({r.x, r.y + r.h}), m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}),
                                 m.apply({r.x + r.w, r.y + r.h})};
        Color color = q.color;
        // Fades a copy, so the stored quads stay free of the group opacity.
        color.a *= alpha;
        list.addQuad(atlas.texture(q.page), corners, q.uv, color);
    }
}

void buildTextMesh(const RichText& text, const TextLayout& layout, GlyphAtlas& atlas,
                   const TextMeshSettings& settings, DrawList& out) {
    static TextQuads quads; // reused, so that building allocates nothing once warm
    buildTextQuads(text, layout, atlas, settings, quads);
    addTextQuads(quads, atlas, settings.toWindow, settings.alpha, out);
}

} // namespace engine
