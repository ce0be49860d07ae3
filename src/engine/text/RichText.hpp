#pragma once
// The markup of display texts, parsed into characters with a style each. Tag names are matched
// case-insensitively:
//   <color=#RRGGBB> <color=#RRGGBBAA> … </color>      <size=N%> <size=N> <size=Nem> … </size>
//   <voffset=Nem> <voffset=N> … </voffset>           <mspace=N> <mspace=mspace=N> … </mspace>
//   <b> <i> <u> <s> <nobr> <uppercase> and their closings  <align=left|center|right> … </align>  <br>
// Plain numbers are reference units. A closing tag that was never opened does nothing; an unknown
// or malformed tag is kept as literal text.
#include "engine/math/Math.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAlign : uint8_t { Left, Center, Right };

// A length in markup: reference units, ems of the current size, or a percentage of it.
struct TextLength {
    enum class Unit : uint8_t { Units, Em, Percent };
    float value = 0;
    Unit unit = Unit::Units;
    // `em` is the size the length is relative to, in the same units as the result.
    float resolve(float em) const {
        return unit == Unit::Units ? value : unit == Unit::Em ? value * em : value * em / 100.f;
    }
    bool operator==(const TextLength&) const = default;
};

struct RichStyle {
    std::optional<Color> color;       // none: the text's own colour
    std::optional<TextLength> size;   // none: the text's size; ems and percentages of it
    std::optional<TextLength> voffset; // upwards
    std::optional<TextLength> mspace; // fixed advance per character
    std::optional<TextAlign> align;   // none: the text's alignment
    bool bold = false, italic = false, underline = false, strike = false, nobr = false;
    bool operator==(const RichStyle&) const = default;
};

struct RichText {
    std::u32string chars;           // without tags; '\n' breaks a line
    std::vector<uint32_t> styleOf;  // per character, an index into `styles`
    std::vector<RichStyle> styles;  // never empty

    const RichStyle& style(size_t charIndex) const { return styles[styleOf[charIndex]]; }
};

RichText parseRichText(std::string_view utf8);
// Every character as it stands, in one style (typed text, which is never markup).
RichText plainRichText(std::string_view utf8);

// Upper case of the letters of Latin-1 and Latin Extended-A; other characters unchanged.
char32_t toUpper(char32_t cp);

} // namespace engine
