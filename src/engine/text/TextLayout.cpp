/*
 * Turns parsed rich text into placed lines and glyphs, in pixels. First measure gives each
 * character its face, advance, spacing and break opportunities; layoutText then cuts the
 * characters into lines, places them from the left, and last shifts them by alignment and vertical
 * offset. Items, glyphs and characters share one index, and the lines are consecutive ranges of
 * it, so no character may be dropped on the way. Alignment comes last because without a set width
 * it needs the widest line.
 */
#include "engine/text/TextLayout.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// What the line breaker needs of each character.
struct Item {
    float kern = 0;    // before the character, against the previous one of the same face
    float offset = 0;  // of the glyph inside its advance (monospaced runs centre it)
    float advance = 0; // the glyph's own advance
    float step = 0;    // advance plus spacing: where the next character starts
    FontFace* face = nullptr;
    bool space = false, breakAfter = false, hardBreak = false, nobr = false;
};

// Icons are one em square with a little air on both sides.
constexpr float kIconAdvance = 1.15f;

// U+00A0 and U+2007 are left out, so they give no break opportunity; U+200B is in, as an
// opportunity without width.
bool isSpace(char32_t cp) { return cp == ' ' || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200B && cp != 0x2007); }
bool isDash(char32_t cp) { return cp == '-' || cp == 0x2013 || cp == 0x2014; }

// `glyphs` must already have one entry per character; size, face and icon are filled here,
// positions later by layoutText.
std::vector<Item> measure(const RichText& text, const TextLayoutSettings& settings, FontSource& fonts,
                          std::vector<LaidGlyph>& glyphs) {
    std::vector<Item> items(text.chars.size());
    FontFace* face = nullptr;
    FontStyle faceStyle{};
    int facePixels = -1;
    uint32_t lastStyle = UINT32_MAX;
    const RichStyle* style = nullptr;
    int pixels = 0;
    float spacing = 0, mspace = 0;
    for (size_t i = 0; i < text.chars.size(); ++i) {
        if (text.styleOf[i] != lastStyle) {
            lastStyle = text.styleOf[i];
            style = &text.styles[lastStyle];
            pixels = runPixelSize(*style, settings);
            FontStyle wanted = (style->bold || settings.bold) ? FontStyle::Bold
                               : style->italic                 ? FontStyle::Italic
                                                               : FontStyle::Regular;
            if (!face || wanted != faceStyle || pixels != facePixels) {
                face = &fonts.face(wanted, pixels);
                faceStyle = wanted;
                facePixels = pixels;
            }
            spacing = settings.characterSpacing * 0.01f * float(pixels);
            float runSize = float(pixels) / settings.scale;
            mspace = style->mspace ? std::max(0.f, style->mspace->resolve(runSize) * settings.scale) : 0;
        }
        char32_t cp = text.chars[i];
        Item& item = items[i];
        LaidGlyph& glyph = glyphs[i];
        item.face = face;
        item.nobr = style->nobr;
        glyph.pixelSize = pixels;
        glyph.face = faceStyle;
        if (cp == '\n') {
            // The break keeps zero advance and step, but its face still counts for the line's
            // height.
            item.hardBreak = true;
            continue;
        }
        glyph.icon = fonts.isIcon(cp);
        item.advance = glyph.icon ? std::round(float(pixels) * kIconAdvance) : cp == 0x200B ? 0.f : face->advance(cp);
        if (i > 0 && items[i - 1].face == face && !mspace && !glyph.icon && !glyphs[i - 1].icon)
            item.kern = face->kerning(text.chars[i - 1], cp);
        if (glyph.icon) item.offset = (item.advance - float(pixels)) / 2;
        // Each glyph is centred in the fixed cell: an advance of 6 in a cell of 10 gives offset 2.
        if (mspace) {
            item.offset = (mspace - item.advance) / 2;
            item.advance = mspace;
        }
        item.step = item.advance + spacing;
        item.space = isSpace(cp);
        bool nextIsSpace = i + 1 < text.chars.size() && isSpace(text.chars[i + 1]);
        // Only the last of a run of spaces allows a break, so the run stays at the end of its
        // line; a dash before a space leaves the break to the space.
        item.breakAfter = !style->nobr && ((item.space && !nextIsSpace) || (isDash(cp) && !nextIsSpace));
    }
    return items;
}

} // namespace

int runPixelSize(const RichStyle& style, const TextLayoutSettings& settings) {
    float units = style.size ? style.size->resolve(settings.fontSize) : settings.fontSize;
    // The inner clamp keeps the value in range for the conversion to int. 18 units at scale 1.5
    // give 27 pixels.
    return std::clamp(int(std::lround(std::clamp(units * settings.scale, 0.f, 1e6f))), 1, 512);
}

float TextLayout::visibleWidth(size_t visibleChars) const {
    float right = 0;
    for (const auto& line : lines) {
        size_t end = std::min<size_t>(line.endChar, visibleChars);
        for (size_t i = line.firstChar; i < end; ++i) {
            // Glyphs past the line's width are trailing spaces and are skipped; the small
            // tolerance absorbs float rounding.
            if (glyphs[i].x + glyphs[i].advance <= line.left + line.width + 0.01f)
                right = std::max(right, glyphs[i].x + glyphs[i].advance);
        }
    }
    float left = right;
    for (const auto& line : lines)
        if (line.firstChar < visibleChars) left = std::min(left, line.left);
    return right - left;
}

TextLayout layoutText(const RichText& text, const TextLayoutSettings& settings, FontSource& fonts) {
    TextLayout out;
    out.scale = settings.scale;
    const size_t n = text.chars.size();
    out.glyphs.resize(n);
    std::vector<Item> items = measure(text, settings, fonts, out.glyphs);
    const float maxWidth = settings.width * settings.scale;
    const bool wrap = settings.wrap && maxWidth > 0;

    // Break into lines: [first, end) with the trailing spaces and the break character included.
    auto width = [&](size_t i, size_t lineStart) { return (i == lineStart ? 0 : items[i].kern) + items[i].step; };
    size_t lineStart = 0;
    float x = 0;
    size_t breakAt = 0; // the first character of the next line at the last opportunity, 0: none
    auto endLine = [&](size_t end) {
        LaidLine line;
        line.firstChar = uint32_t(lineStart);
        line.endChar = uint32_t(end);
        out.lines.push_back(line);
        lineStart = end;
        breakAt = 0;
        x = 0;
    };
    for (size_t i = 0; i < n; ++i) {
        if (items[i].hardBreak) {
            endLine(i + 1);
            continue;
        }
        float w = width(i, lineStart);
        // A space doesn't start a new line, so trailing spaces may hang over the width. Requiring
        // i > lineStart keeps at least one character on a line, however narrow the box.
        if (wrap && !items[i].space && i > lineStart && x + w > maxWidth + 0.01f) {
            // Without a break opportunity the line breaks between letters, but before a
            // <nobr> span rather than inside it; a span longer than the line overflows.
            size_t at = breakAt > lineStart ? breakAt : i;
            while (breakAt <= lineStart && at > lineStart && items[at].nobr && items[at - 1].nobr) --at;
            if (at > lineStart) {
                endLine(at);
                // The characters after the break move down, and their width is summed afresh
                // because the first one loses its kerning. With steps of 10 and width 50, "aaa
                // bbb" overflows at the second b: the line ends after the space, and x is 10 for
                // the first b and 20 after this one.
                for (size_t k = lineStart; k < i; ++k) x += width(k, lineStart);
                w = width(i, lineStart);
            }
        }
        x += w;
        if (items[i].breakAfter) breakAt = i + 1;
    }
    // Gives empty text one line, and a final line break an empty line after it: "a\n" makes [0, 2)
    // and [2, 2). The test for no lines must come before items[n - 1], which doesn't exist when n
    // is 0.
    if (lineStart < n || out.lines.empty() || items[n - 1].hardBreak) endLine(n);

    // Place the lines: each as high as its largest run.
    FontFace& baseFace = fonts.face(settings.bold ? FontStyle::Bold : FontStyle::Regular,
                                    runPixelSize(RichStyle{}, settings));
    float top = 0;
    for (size_t li = 0; li < out.lines.size(); ++li) {
        LaidLine& line = out.lines[li];
        // An empty last line takes its height from the last character's face, empty text from the
        // base face.
        FontFace* tallest = line.firstChar < n ? items[line.firstChar].face : n ? items[n - 1].face : &baseFace;
        int ascent = tallest->ascent(), lineSkip = tallest->lineSkip();
        float pen = 0;
        for (size_t i = line.firstChar; i < line.endChar; ++i) {
            const Item& item = items[i];
            ascent = std::max(ascent, item.face->ascent());
            lineSkip = std::max(lineSkip, item.face->lineSkip());
            LaidGlyph& g = out.glyphs[i];
            pen += i == line.firstChar ? 0 : item.kern;
            g.x = pen;
            g.advance = item.advance;
            g.penOffset = item.offset;
            g.line = uint32_t(li);
            if (item.hardBreak) continue;
            pen += item.step;
            // Stops at the last character that isn't a space, so trailing spaces don't shift
            // centred or right-aligned text.
            if (!item.space) line.width = pen;
        }
        line.top = top;
        line.height = float(lineSkip);
        line.baseline = top + float(ascent);
        top += float(lineSkip);
        out.width = std::max(out.width, line.width);
    }
    out.height = top;

    // Alignment, now that the widest line is known, and vertical offsets.
    const float box = maxWidth > 0 ? maxWidth : out.width;
    for (LaidLine& line : out.lines) {
        // The line's first character decides its alignment; an empty last line has none and uses
        // the setting.
        std::optional<TextAlign> own = line.firstChar < n ? text.style(line.firstChar).align : std::nullopt;
        TextAlign align = own.value_or(settings.align);
        // In a box of 200 a line of 120 starts at 40 when centred and at 80 when right-aligned; a
        // line wider than the box starts below 0.
        line.left = align == TextAlign::Center ? (box - line.width) / 2 : align == TextAlign::Right ? box - line.width : 0;
        for (size_t i = line.firstChar; i < line.endChar; ++i) {
            LaidGlyph& g = out.glyphs[i];
            const RichStyle& style = text.style(i);
            float em = float(g.pixelSize) / settings.scale;
            g.x += line.left;
            // Layout y grows downward, so a positive offset raises the glyph.
            g.baseline = line.baseline - (style.voffset ? style.voffset->resolve(em) * settings.scale : 0);
        }
    }
    return out;
}

} // namespace engine
