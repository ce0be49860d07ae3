/*
 * Holds a text and its settings and derives, on demand, the parsed characters, the layout and the
 * quads to draw. Each stage is cached: setters only mark results stale, and the next measuring or
 * drawing call redoes what is needed. A changed string or markup mode forces parsing too, other
 * settings only a new layout, and a new layout in turn outdates the kept quads. Layouts are in
 * scaled pixels, so measurements are divided by the scale on their way out.
 */
#include "engine/text/Text.hpp"

#include "engine/scene/Scene.hpp"
#include "engine/text/FontLibrary.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void Text::invalidate() {
    dirty_ = true;
    // A negative value stands for not measured and makes preferredWidth lay the text out again.
    preferredWidth_ = -1;
    if (Scene* s = scene()) s->invalidateMeasures();
}

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    parsed_ = false;
    invalidate();
}

void Text::setFontSize(float size) {
    if (size == settings_.fontSize) return;
    settings_.fontSize = size;
    invalidate();
}

void Text::setBold(bool bold) {
    if (bold == settings_.bold) return;
    settings_.bold = bold;
    invalidate();
}

void Text::setCharacterSpacing(float spacing) {
    if (spacing == settings_.characterSpacing) return;
    settings_.characterSpacing = spacing;
    invalidate();
}

void Text::setAlignment(TextAlign align) {
    if (align == settings_.align) return;
    settings_.align = align;
    invalidate();
}

void Text::setWrapping(bool wrap) {
    if (wrap == settings_.wrap) return;
    settings_.wrap = wrap;
    invalidate();
}

void Text::setFonts(FontSource& fonts) {
    // Only the address is kept, so the source must outlive its use here.
    fonts_ = &fonts;
    invalidate();
}

float Text::scale() const {
    const Scene* s = scene();
    // The floor keeps later divisions by the scale finite if the canvas scale is zero.
    return s ? std::max(s->canvasScale(), 1e-3f) : 1.f;
}

void Text::setRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    parsed_ = false;
    invalidate();
}

const RichText& Text::parsed() {
    if (!parsed_) {
        rich_ = richText_ ? parseRichText(text_) : plainRichText(text_);
        parsed_ = true;
    }
    return rich_;
}

const TextLayout& Text::layout() { return layoutAt(node().rect().rect.w); }

const TextLayout& Text::layoutAt(float width) {
    float s = scale();
    // One layout is kept, so asking for another width replaces it, and references handed out
    // earlier then show the new one. The version bump is what makes buildMesh rebuild its quads.
    if (dirty_ || width != laidWidth_ || s != laidScale_) {
        TextLayoutSettings settings = settings_;
        settings.scale = s;
        settings.width = std::max(0.f, width);
        layout_ = layoutText(parsed(), settings, fonts_ ? *fonts_ : FontLibrary::shared());
        laidWidth_ = width;
        laidScale_ = s;
        dirty_ = false;
        ++layoutVersion_;
    }
    return layout_;
}

float Text::preferredWidth() {
    TextLayoutSettings settings = settings_;
    settings.scale = scale();
    if (preferredWidth_ >= 0 && preferredScale_ == settings.scale) return preferredWidth_;
    settings.wrap = false;
    settings.width = 0;
    preferredWidth_ = layoutText(parsed(), settings, fonts_ ? *fonts_ : FontLibrary::shared()).width / settings.scale;
    preferredScale_ = settings.scale;
    return preferredWidth_;
}

float Text::preferredHeight() { return layout().height / layout_.scale; }

LayoutSizes Text::layoutSizes(float width) {
    float height = layoutAt(width).height / layout_.scale;
    return {0, preferredWidth(), 0, height};
}

std::vector<float> Text::lineWidths() {
    const TextLayout& l = layout();
    std::vector<float> widths;
    for (const auto& line : l.lines) widths.push_back(line.width / l.scale);
    return widths;
}

float Text::renderedWidth() {
    const TextLayout& l = layout();
    size_t visible = maxVisibleCharacters < 0 ? SIZE_MAX : size_t(maxVisibleCharacters);
    return l.visibleWidth(visible) / l.scale;
}

size_t Text::characterCount() { return parsed().chars.size(); }

float Text::textTop() {
    const TextLayout& l = layout();
    const Rect& r = node().rect().rect;
    float height = l.height / l.scale;
    // Y grows upwards here. For a rect at y 10 with height 100 and text 40 high, Middle gives 10 +
    // 140 / 2 = 80, so the text runs from 80 down to 40.
    return verticalAlign == VerticalAlign::Top      ? r.y + r.h
           : verticalAlign == VerticalAlign::Middle ? r.y + (r.h + height) / 2
                                                    : r.y + height;
}

void Text::drawnCorners(Vec2 out[4]) {
    const TextLayout& l = layout();
    const Rect& r = node().rect().rect;
    float top = textTop();
    // Aligned lines wider than the rect reach out on either side.
    float left = 0, right = r.w;
    for (const auto& line : l.lines) {
        left = std::min(left, line.left / l.scale);
        right = std::max(right, (line.left + line.width) / l.scale);
    }
    float x0 = r.x + left, x1 = r.x + right;
    // Text taller than the rect can reach past it above or below, so both edges are widened to
    // take it in.
    float y0 = std::min(r.y, top - l.height / l.scale), y1 = std::max(r.y + r.h, top);
    const Affine& w = node().world();
    out[0] = w.apply({x0, y0});
    out[1] = w.apply({x0, y1});
    out[2] = w.apply({x1, y1});
    out[3] = w.apply({x1, y0});
}

Affine Text::layoutToWindow() {
    const TextLayout& l = layout();
    const Rect& r = node().rect().rect;
    float top = textTop();
    // Layout y runs down from the text's top while node y runs up, hence the negative scale: at
    // scale 2, layout point (0, 20) lands 10 units below top.
    Affine m = node().world() * Affine{1 / l.scale, 0, 0, -1 / l.scale, r.x, top};
    // Unrotated, unscaled text lands on whole pixels, so glyphs stay sharp.
    if (m.b == 0 && m.c == 0 && std::abs(m.a - 1) < 1e-4f && std::abs(m.d - 1) < 1e-4f) {
        m.tx = std::round(m.tx);
        m.ty = std::round(m.ty);
    }
    return m;
}

void Text::draw(DrawContext& ctx) { buildMesh(GlyphAtlas::of(ctx.renderer), ctx.alpha, ctx.list); }

void Text::buildMesh(GlyphAtlas& atlas, float alpha, DrawList& out) {
    const TextLayout& l = layout();
    size_t visible = maxVisibleCharacters < 0 ? SIZE_MAX : size_t(maxVisibleCharacters);
    if (overflow == TextOverflow::Truncate) {
        // Half a pixel of slack absorbs rounding: with height 50 at scale 2, a line ending at
        // 100.4 stays and one ending at 101 is cut, together with all that follow.
        float limit = node().rect().rect.h * l.scale + 0.5f;
        for (const auto& line : l.lines) {
            if (line.top + line.height > limit) {
                visible = std::min<size_t>(visible, line.firstChar);
                break;
            }
        }
    }
    KeptQuads& k = kept_;
    // Alpha and position are not compared, because addTextQuads takes them afresh on each draw.
    if (k.atlas == &atlas && k.atlasEpoch == atlas.epoch() && k.layoutVersion == layoutVersion_ &&
        k.visibleChars == visible && k.color == color) {
        // Reused quads do not ask the atlas for glyphs, so their pages must be marked or they
        // could be emptied during this frame.
        atlas.markUsed(k.quads.pages);
    } else {
        TextMeshSettings settings;
        settings.color = color;
        settings.visibleChars = visible;
        buildTextQuads(parsed(), l, atlas, settings, k.quads);
        // Rasterising may have emptied a page, never one these quads use: the epoch read after
        // it holds for them.
        k.atlas = &atlas;
        k.atlasEpoch = atlas.epoch();
        k.layoutVersion = layoutVersion_;
        k.visibleChars = visible;
        k.color = color;
    }
    addTextQuads(k.quads, atlas, layoutToWindow(), alpha, out);
}

} // namespace engine
