/*
 * Compiles display text in four left-to-right scans, the output of one feeding the next. Because
 * later passes see earlier results, a translation may contain $0, icon names or short tags, and a
 * template value may bring in icons and tags but not a further translation. A scan does not look
 * again at what it has just inserted. Text that does not fully match a pattern is copied through a
 * byte at a time, so malformed markup stays visible. No state is kept between calls; the icon and
 * tag tables are constant.
 */
#include "game/i18n/TextMarkup.hpp"

#include "engine/platform/Log.hpp"
#include "game/i18n/Services.hpp"
#include "game/i18n/WordChars.hpp"
#include "game/util/Util.hpp"

#include <algorithm>
#include <array>

namespace game {
namespace {

struct IconGlyph {
    std::string_view name, glyph;
};
// Private-use characters of the game's icon font.
constexpr std::array<IconGlyph, 14> kIcons{{
    {"profile", "\uE902"},     {"help", "\uE90A"},         {"menu", "\uE90B"},    {"delete", "\uE900"},
    {"save", "\uE917"},        {"continue", "\uE90F"},     {"arrowL", "\uE910"},  {"arrowR", "\uE911"},
    {"lock02", "\uE91B"},      {"unlock02", "\uE901"},     {"checkbox_on", "\uE90E"},
    {"checkbox_off", "\uE912"}, {"exit", "\uE913"},        {"new", "\uE914"},
}};

// Lookup is exact and the scanner lower-cases what it reads, so names here must be lower case.
// Entries that stand for a single character or break have an empty closing part, so </br>
// vanishes.
constexpr std::array<TextMarkup::CustomTag, 11> kCustomTags{{
    {"c0", "<color=#ffffff>", "</color>"},
    {"c1", "<color=#7A7865>", "</color>"},
    {"c2", "<color=#BAFBFF>", "</color>"},
    {"large", "<size=133%>", "</size>"},
    {"largemid", "<size=133%><voffset=-0.08em>", "</voffset></size>"},
    {"small", "<size=75%>", "</size>"},
    {"fl", "<size=24><voffset=0.5em>", "</size></voffset>"},
    {"smallmid", "<size=24><voffset=0.2em>", "</size></voffset>"},
    {"br", "\n", ""},
    {"smallbr", "<size=25%>\n</size=25%>", ""},
    {"apo", "'", ""},
}};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameChar(char c) { return isWordByte(c) || c == '-'; }

// Returns `from` itself when nothing is accepted or the text has ended, so callers take end >
// start to mean a non-empty name.
size_t runOf(std::string_view text, size_t from, bool (*accept)(char)) {
    while (from < text.size() && accept(text[from])) ++from;
    return from;
}

// Pass 1: t("?([\w.]+)"?\) becomes the key's translation.
std::string translateReferences(std::string_view text, const I18n& table) {
    if (text.find("t(") == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size() + 64);
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == 't' && i + 1 < text.size() && text[i + 1] == '(') {
            size_t start = i + 2;
            if (start < text.size() && text[start] == '"') ++start;
            size_t end = runOf(text, start, [](char c) { return isWordByte(c) || c == '.'; });
            size_t close = end;
            if (close < text.size() && text[close] == '"') ++close;
            // For t(a.b)! the key runs from 2 to 5, close is 5 and scanning resumes at 6. Either
            // quote is optional on its own, and an empty key such as t() stays as text.
            if (end > start && close < text.size() && text[close] == ')') {
                out += table.GetSafe(text.substr(start, end - start));
                i = close + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// Pass 2: \+?\$([0-9]+) becomes the template value at that index, signed when it begins with "+".
std::string insertTemplateValues(std::string_view text, const std::vector<std::string>* values) {
    if (text.find('$') == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size() + 32);
    size_t i = 0;
    while (i < text.size()) {
        // The character after the dollar must be a digit; this keeps $icon: intact for the next
        // pass, and a + before anything else is ordinary text.
        bool plus = text[i] == '+' && i + 2 < text.size() && text[i + 1] == '$' && isDigit(text[i + 2]);
        bool plain = text[i] == '$' && i + 1 < text.size() && isDigit(text[i + 1]);
        if (!plus && !plain) {
            out += text[i++];
            continue;
        }
        size_t digits = i + (plus ? 2 : 1);
        // Digits are taken greedily: $10 is index 10, not index 1 followed by a zero.
        size_t end = runOf(text, digits, isDigit);
        // Nine digits always fit an int; a longer run gives no index and is dropped like one out
        // of range.
        auto index = end - digits <= 9 ? Util::ParseInt(text.substr(digits, end - digits)) : std::nullopt;
        i = end;
        // i has already moved past the reference, so an unusable one leaves nothing behind, its
        // plus sign included.
        if (!values || !index || static_cast<size_t>(*index) >= values->size()) continue;
        const std::string& value = (*values)[static_cast<size_t>(*index)];
        if (!plus) {
            out += value;
        } else if (auto number = Util::ParseInt(value)) {
            out += Util::FormatNumPlus(*number);
        } else {
            engine::Log::errorf("CompileText: +$", *index, " needs an integer, got: ", value);
            out += value;
        }
    }
    return out;
}

// Pass 3: \$icon:([\w\-]+) becomes the icon's character.
std::string insertIcons(std::string_view text) {
    constexpr std::string_view kPrefix = "$icon:";
    if (text.find(kPrefix) == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // compare shortens its range at the end of the text, so a cut-off prefix simply fails to
        // match.
        if (text.compare(i, kPrefix.size(), kPrefix) == 0) {
            size_t start = i + kPrefix.size();
            // The hyphen belongs to the name, so $icon:menu-x looks up menu-x and gives "?", not
            // the menu icon with -x after it.
            size_t end = runOf(text, start, isNameChar);
            if (end > start) {
                out += TextMarkup::Icon(text.substr(start, end - start));
                i = end;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// Pass 4: <name> and </name> of the custom table become the renderer's markup.
std::string expandCustomTags(std::string_view text) {
    if (text.find('<') == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size() + 64);
    std::string lower;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            bool closing = i + 1 < text.size() && text[i + 1] == '/';
            size_t start = i + (closing ? 2 : 1);
            size_t end = runOf(text, start, isNameChar);
            // Tags with a value, such as <size=75%>, stop at the = sign and are copied as they
            // are.
            if (end > start && end < text.size() && text[end] == '>') {
                lower.assign(text.substr(start, end - start));
                std::transform(lower.begin(), lower.end(), lower.begin(),
                               [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
                if (const auto* tag = TextMarkup::FindCustomTag(lower)) {
                    out += closing ? tag->close : tag->open;
                } else {
                    // Copied from the source rather than from `lower`, so the tag keeps its case.
                    out.append(text.substr(i, end + 1 - i));
                }
                i = end + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

} // namespace

std::string TextMarkup::CompileText(std::string_view text, const std::vector<std::string>* templateValues) {
    return CompileText(text, templateValues, Services::i18n());
}

std::string TextMarkup::CompileText(std::string_view text, const std::vector<std::string>* templateValues,
                                    const I18n& table) {
    std::string translated = translateReferences(text, table);
    std::string filled = insertTemplateValues(translated, templateValues);
    std::string iconed = insertIcons(filled);
    return expandCustomTags(iconed);
}

std::string_view TextMarkup::Icon(std::string_view name) {
    for (const auto& icon : kIcons) {
        if (icon.name == name) return icon.glyph;
    }
    return "?";
}

const TextMarkup::CustomTag* TextMarkup::FindCustomTag(std::string_view name) {
    for (const auto& tag : kCustomTags) {
        // Points into the constant table, so it stays valid for the whole run.
        if (tag.name == name) return &tag;
    }
    return nullptr;
}

} // namespace game
