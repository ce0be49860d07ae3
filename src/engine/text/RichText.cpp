/*
 * Turns marked-up or plain UTF-8 into characters with a style index each. The parser walks the
 * text once: a recognised tag changes the open-tag state, from which the current style is derived
 * afresh, and other input goes out as characters pointing at the last style in the list. That list
 * therefore has to be brought up to date after a tag and before the next character. Uppercasing is
 * the exception, since it alters the characters and is not stored in a style.
 */
#include "engine/text/RichText.hpp"

#include "engine/text/Utf8.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Measured from '<' up to but not including '>', so a tag body may hold 63 characters; a longer
// one stays literal text.
constexpr size_t kMaxTagLength = 64;

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<Color> parseColor(std::string_view v) {
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return std::nullopt;
    uint32_t hex = 0;
    auto [end, ec] = std::from_chars(v.data() + 1, v.data() + v.size(), hex, 16);
    if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
    return v.size() == 7 ? Color::rgb(hex) : Color::rgba(hex);
}

std::optional<TextLength> parseLength(std::string_view v) {
    TextLength length;
    // std::from_chars takes no leading plus, so it is stepped over: "+0.5em" parses as 0.5 with
    // the unit "em".
    const char* begin = v.data() + (!v.empty() && v[0] == '+' ? 1 : 0);
    auto [end, ec] = std::from_chars(begin, v.data() + v.size(), length.value);
    if (ec != std::errc() || !std::isfinite(length.value)) return std::nullopt;
    std::string unit = lower(std::string_view(end, v.data() + v.size() - end));
    if (unit.empty() || unit == "px") length.unit = TextLength::Unit::Units;
    else if (unit == "em") length.unit = TextLength::Unit::Em;
    else if (unit == "%") length.unit = TextLength::Unit::Percent;
    else return std::nullopt;
    return length;
}

std::optional<TextAlign> parseAlign(std::string_view v) {
    std::string a = lower(v);
    if (a == "left") return TextAlign::Left;
    if (a == "center") return TextAlign::Center;
    if (a == "right") return TextAlign::Right;
    return std::nullopt;
}

// The open tags, innermost last; the current style is derived from them.
class TagState {
public:
    // Applies the tag `<body>`; false when it is not a tag we know (it is then shown as text).
    bool apply(std::string_view body) {
        bool closing = !body.empty() && body[0] == '/';
        if (closing) body.remove_prefix(1);
        size_t eq = body.find('=');
        std::string name = lower(body.substr(0, eq));
        std::string_view value = eq == std::string_view::npos ? std::string_view{} : unquote(body.substr(eq + 1));
        if (closing) return close(name);
        if (name == "color") return push(colors_, parseColor(value), eq);
        if (name == "size") return push(sizes_, parseLength(value), eq);
        if (name == "voffset") return push(voffsets_, parseLength(value), eq);
        if (name == "mspace") {
            // For "<mspace=mspace=2em>" the value is still "mspace=2em" here, so the repeated
            // prefix is cut before the length is parsed.
            if (lower(value.substr(0, 7)) == "mspace=") value.remove_prefix(7);
            return push(mspaces_, parseLength(value), eq);
        }
        if (name == "align") return push(aligns_, parseAlign(value), eq);
        if (eq != std::string_view::npos) return false;
        if (int* flag = flagFor(name)) return ++*flag, true;
        return false;
    }

    RichStyle style() const {
        RichStyle s;
        s.color = top(colors_);
        s.size = top(sizes_);
        s.voffset = top(voffsets_);
        s.mspace = top(mspaces_);
        s.align = top(aligns_);
        s.bold = bold_ > 0;
        s.italic = italic_ > 0;
        s.underline = underline_ > 0;
        s.strike = strike_ > 0;
        s.nobr = nobr_ > 0;
        return s;
    }

    bool uppercase() const { return uppercase_ > 0; }

private:
    template <typename T> static std::optional<T> top(const std::vector<T>& stack) {
        return stack.empty() ? std::nullopt : std::optional<T>(stack.back());
    }
    template <typename T> static bool push(std::vector<T>& stack, std::optional<T> value, size_t eq) {
        if (eq == std::string_view::npos || !value) return false;
        stack.push_back(*value);
        return true;
    }
    template <typename T> static void pop(std::vector<T>& stack) {
        if (!stack.empty()) stack.pop_back();
    }
    int* flagFor(const std::string& name) {
        if (name == "b") return &bold_;
        if (name == "i") return &italic_;
        if (name == "u") return &underline_;
        if (name == "s") return &strike_;
        if (name == "nobr") return &nobr_;
        if (name == "uppercase" || name == "allcaps") return &uppercase_;
        return nullptr;
    }
    // Kinds of tag are tracked separately, so they may close in any order:
    // "<b><color=#FF0000></b>" leaves the colour open. A known name counts as handled even with
    // nothing open, so the tag disappears from the text.
    bool close(const std::string& name) {
        if (name == "color") pop(colors_);
        else if (name == "size") pop(sizes_);
        else if (name == "voffset") pop(voffsets_);
        else if (name == "mspace") pop(mspaces_);
        else if (name == "align") pop(aligns_);
        else if (int* flag = flagFor(name)) *flag = std::max(0, *flag - 1);
        else return false;
        return true;
    }

    std::vector<Color> colors_;
    std::vector<TextLength> sizes_, voffsets_, mspaces_;
    std::vector<TextAlign> aligns_;
    int bold_ = 0, italic_ = 0, underline_ = 0, strike_ = 0, nobr_ = 0, uppercase_ = 0;
};

} // namespace

char32_t toUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // 0xF7 is the division sign, which sits among the small letters and has no capital.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    if (c == 0xFF) return 0x178;
    // Clearing the low bit maps 0x101 to 0x100 and leaves 0x100 alone.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & ~char32_t(1);
    // Here the capitals are the odd codes, so an even code steps down by one: 0x13A becomes 0x139.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    return c;
}

namespace {

// The characters kept from raw text: line breaks as '\n', tabs as spaces, other controls dropped.
bool keep(char32_t& cp) {
    if (cp == '\t') cp = ' ';
    return cp >= 0x20 || cp == '\n';
}

} // namespace

RichText plainRichText(std::string_view text) {
    RichText out;
    out.styles.emplace_back();
    for (size_t pos = 0; pos < text.size();) {
        // Decoding moves pos forward; the loop has no other step.
        char32_t cp = utf8::decode(text, pos);
        if (keep(cp)) out.chars += cp;
    }
    out.styleOf.assign(out.chars.size(), 0);
    return out;
}

RichText parseRichText(std::string_view text) {
    RichText out;
    out.chars.reserve(text.size());
    out.styleOf.reserve(text.size());
    TagState tags;
    RichStyle current;
    out.styles.push_back(current);
    auto emit = [&](char32_t cp) {
        if (tags.uppercase()) cp = toUpper(cp);
        out.chars += cp;
        // One index per character keeps styleOf as long as chars. The last style is the current
        // one, which restyle ensures.
        out.styleOf.push_back(static_cast<uint32_t>(out.styles.size() - 1));
    };
    auto restyle = [&] {
        RichStyle next = tags.style();
        if (next == current) return;
        current = next;
        // A style that no character took is dropped, so empty tag pairs leave no trace.
        bool lastUsed = !out.styleOf.empty() && out.styleOf.back() == out.styles.size() - 1;
        // Before the first character the initial style is overwritten in place, so "<b>x" ends
        // with one bold style and the list is never empty.
        if (!lastUsed && out.styles.size() == 1) {
            out.styles.back() = current;
            return;
        }
        // In "a<b></b>c" the bold style took no character, so it is removed; plain is then last
        // again, and c shares style 0 with a instead of getting a duplicate.
        if (!lastUsed) out.styles.pop_back();
        if (!(out.styles.back() == current)) out.styles.push_back(current);
    };
    for (size_t pos = 0; pos < text.size();) {
        if (text[pos] == '<') {
            // A second '<' before any '>' ends the search, so in "a<b<i>" the "<b" stays text and
            // "<i>" is still read as a tag.
            size_t end = text.find_first_of("<>", pos + 1);
            if (end != std::string_view::npos && text[end] == '>' && end - pos <= kMaxTagLength) {
                std::string_view body = text.substr(pos + 1, end - pos - 1);
                if (lower(body) == "br" || lower(body) == "br/") {
                    emit('\n');
                    pos = end + 1;
                    continue;
                }
                if (tags.apply(body)) {
                    restyle();
                    pos = end + 1;
                    continue;
                }
            }
        }
        // Reached for ordinary characters and for a '<' that opened no known tag; only that one
        // character is consumed, and what follows is scanned again.
        char32_t cp = utf8::decode(text, pos);
        if (keep(cp)) emit(cp);
    }
    return out;
}

} // namespace engine
