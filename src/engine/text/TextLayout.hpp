#pragma once
// Lines and glyph positions of a rich text: greedy word wrap at a width (never inside a <nobr>
// span; a word longer than the line breaks between letters), alignment per line, each line as high
// as its largest run. Positions are pixels, y down from the top of the text; sizes are reference
// units times the scale, rounded to whole pixels.
#include "engine/text/FontFace.hpp"
#include "engine/text/RichText.hpp"

#include <vector>

namespace engine {

struct TextLayoutSettings {
    float fontSize = 30;          // reference units
    float scale = 1;              // pixels per reference unit
    bool bold = false;
    float characterSpacing = 0;   // hundredths of an em after each character
    TextAlign align = TextAlign::Left;
    bool wrap = true;
    float width = 0;              // reference units: the box lines wrap and align in; 0: the widest line
};

// One per character of the rich text, at the same index; line breaks have no advance.
struct LaidGlyph {
    float x = 0;         // left of the character's box (its advance; a cell in monospaced runs)
    float baseline = 0;
    float advance = 0;   // the box's width, without kerning or spacing: what underline and strike cover
    float penOffset = 0; // where the glyph's own pen starts in the box
    int pixelSize = 0;
    uint32_t line = 0;
    FontStyle face = FontStyle::Regular;
    bool icon = false;
};

struct LaidLine {
    float left = 0, width = 0;   // the line's ink box without trailing spaces
    float top = 0, height = 0, baseline = 0;
    uint32_t firstChar = 0, endChar = 0; // the characters of the line, trailing spaces and break included
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;
    std::vector<LaidLine> lines; // at least one
    float width = 0;  // of the widest line
    float height = 0; // of all lines
    float scale = 1;

    // Right edge of the widest line counting only characters before `visibleChars`.
    float visibleWidth(size_t visibleChars) const;
};

TextLayout layoutText(const RichText& text, const TextLayoutSettings& settings, FontSource& fonts);

// The pixel size of a run: its size tag resolved against the text's size, times the scale.
int runPixelSize(const RichStyle& style, const TextLayoutSettings& settings);

} // namespace engine
