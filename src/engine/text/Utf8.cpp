/*
 * Converts between UTF-8 and UTF-32 and finds code point boundaries. Whole strings go through the
 * single-character functions, which both put the replacement character in place of surrogates and
 * values above 0x10FFFF.
 */
#include "engine/text/Utf8.hpp"

namespace engine::utf8 {

// `pos` must lie inside the text. On bad input it moves by one byte only, so the bytes after it
// are read afresh.
char32_t decode(std::string_view text, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    // Continuation bytes and leads from 0xF8 up match no pattern and give -1.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++pos;
        return lead;
    }
    if (extra < 0 || pos + extra >= text.size()) {
        ++pos;
        return kReplacement;
    }
    // Keeps the lead's payload bits. For E2 82 AC that is 2, then 0x82, then 0x20AC.
    char32_t cp = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char c = byte(pos + i);
        if ((c & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Rejects overlong forms: C0 80 would decode to 0, below the two-byte minimum of 0x80.
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    bool bad = cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
    if (bad) {
        ++pos;
        return kReplacement;
    }
    pos += extra + 1;
    return cp;
}

void append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u32string toUtf32(std::string_view text) {
    std::u32string out;
    // Enough for any input, as each code point consumes at least one byte.
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) out += decode(text, pos);
    return out;
}

std::string fromUtf32(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) append(out, cp);
    return out;
}

// For the bytes E2 82 AC, position 2 steps back to 0; positions past the end give the text's
// length.
size_t boundaryBefore(std::string_view text, size_t pos) {
    if (pos >= text.size()) return text.size();
    while (pos > 0 && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) --pos;
    return pos;
}

} // namespace engine::utf8
