/*
 * Loads one language's table and answers text lookups from it. LoadTranslations reads the file,
 * ConvertMultilineStrings rewrites it as standard JSON with comments, and ParseTable feeds the
 * parser's events to a Flattener that fills a new map. The conversion must come first, because the
 * JSON parser does not know backtick strings. The current table is replaced after a complete
 * parse, so a failed load leaves it intact. TranslateTPL builds on GetSafe and fills in the
 * placeholders.
 */
#include "game/i18n/I18n.hpp"

#include "engine/platform/Log.hpp"
#include "game/i18n/WordChars.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace game {
namespace {

using engine::Log;

constexpr std::string_view kInvalidKey = "INVALID KEY ";

void appendEscapedControl(std::string& out, unsigned char c) {
    switch (c) {
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default: {
        char code[8];
        std::snprintf(code, sizeof code, "\\u%04x", c);
        out += code;
    }
    }
}

// The characters JSON accepts after a backslash. In a backtick string this decides whether a
// backslash starts an escape or is plain text.
bool isJsonEscape(char c) {
    return c == '"' || c == '\\' || c == '/' || c == 'b' || c == 'f' || c == 'n' || c == 'r' || c == 't' || c == 'u';
}

// A language code names a file beside the others, never a path.
bool isLanguageCode(const std::string& code) {
    return !code.empty() && std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Flattens the parse events of a table straight into the map: no document tree is built, and a
// repeated key is seen the moment it is added.
class Flattener {
public:
    using json = nlohmann::json;

    // Keeps references to both arguments, so they must outlive the parse. The handlers below
    // return true to go on and false to stop the parser.
    Flattener(I18n::Table& table, std::string& error) : table_(table), error_(error) {}

    // A null still makes an entry, with empty text, so its key is found by Get.
    bool null() { return leaf({}); }
    bool boolean(bool value) { return leaf(value ? "True" : "False"); }
    bool number_integer(json::number_integer_t value) { return leaf(std::to_string(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return leaf(std::to_string(value)); }
    bool number_float(json::number_float_t value, const json::string_t&) {
        char text[32];
        auto result = std::to_chars(text, text + sizeof text, value);
        // to_chars writes no terminator, so the length comes from result.ptr.
        return leaf(std::string(text, result.ptr));
    }
    bool string(json::string_t& value) { return leaf(std::move(value)); }
    bool binary(json::binary_t&) { return leaf({}); }

    bool start_object(std::size_t) {
        // Inside an array an object just deepens the count, so that its end is not taken for the
        // end of a keyed object.
        if (ignoredDepth_ > 0) {
            ++ignoredDepth_;
            return true;
        }
        started_ = true;
        return true;
    }
    bool end_object() {
        if (ignoredDepth_ > 0) {
            --ignoredDepth_;
            return true;
        }
        // Drops the key whose value this object was. The outermost object has no key, hence the
        // test.
        if (!keyEnds_.empty()) popKey();
        return true;
    }
    bool start_array(std::size_t) {
        if (!started_) return fail("the table is not an object");
        ++ignoredDepth_;
        return true;
    }
    bool end_array() {
        // Elements of an array never touch path_, so the array's own key is removed once, when the
        // outermost array closes.
        if (--ignoredDepth_ == 0) popKey();
        return true;
    }
    // Remembers the old length before appending. For {"a":{"b":"x"}} the path grows from "" to "a"
    // to "a.b" with lengths 0 and 1 saved; the leaf cuts it back to "a" and the end of the inner
    // object to "".
    bool key(json::string_t& name) {
        if (ignoredDepth_ > 0) return true;
        keyEnds_.push_back(path_.size());
        // Counts keys instead of testing path_ for emptiness, so an empty outer key still gets its
        // dot.
        if (keyEnds_.size() > 1) path_ += '.';
        path_ += name;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) { return fail(e.what()); }

private:
    bool leaf(std::string text) {
        if (ignoredDepth_ > 0) return true;
        if (!started_) return fail("the table is not an object");
        // The check is on the flattened path, so a key "a.b" collides with a key "b" inside "a".
        if (!table_.try_emplace(path_, std::move(text)).second) return fail("repeated key " + path_);
        popKey();
        return true;
    }
    void popKey() {
        path_.resize(keyEnds_.back());
        keyEnds_.pop_back();
    }
    bool fail(std::string reason) {
        error_ = std::move(reason);
        return false;
    }

    I18n::Table& table_;
    std::string& error_;
    std::string path_;
    std::vector<std::size_t> keyEnds_; // length of path_ before each key in it
    int ignoredDepth_ = 0;             // open containers inside an array (arrays add nothing)
    bool started_ = false;
};

// Every match of {name…} in `text`, replaced by `replace(name, remainder)`.
template <typename Replace> std::string replacePlaceholders(const std::string& text, Replace replace) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            size_t nameEnd = i + 1;
            while (nameEnd < text.size() && isWordByte(text[nameEnd])) ++nameEnd;
            // The name must have at least one byte and a closing brace must follow; otherwise the
            // '{' is copied as ordinary text.
            size_t close = nameEnd > i + 1 ? text.find('}', nameEnd) : std::string::npos;
            if (close != std::string::npos) {
                out += replace(std::string_view(text).substr(i + 1, nameEnd - i - 1),
                               std::string_view(text).substr(nameEnd, close - nameEnd));
                // Scanning resumes behind the placeholder in the source text, so braces in an
                // inserted value are not expanded again.
                i = close + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// The parts "menu" and "start" give "menu.start", the form in which Flattener stores nested keys.
std::string joinKey(const std::vector<std::string>& args) {
    std::string key;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) key += '.';
        key += args[i];
    }
    return key;
}

} // namespace

I18n::I18n(engine::Resources resources) : Language("en"), resources_(std::move(resources)), loadedLanguage_("en") {
    // The result is not checked: if this load fails, the object exists with an empty table and
    // GetSafe returns its invalid-key text.
    LoadTranslations("en");
}

I18n& I18n::Instance() {
    // A local static is constructed once, on the first call, even if several threads arrive
    // together.
    static I18n instance(engine::Resources::packaged());
    return instance;
}

bool I18n::LoadTranslations(const std::string& language) {
    std::string path = "I18n/" + language;
    // Remains the reported reason when the code is valid but readText finds nothing; ParseTable
    // replaces it when parsing fails.
    std::string error = "no such table";
    std::optional<Table> table;
    if (!isLanguageCode(language)) {
        error = "not a language code";
    } else if (auto raw = resources_.readText(path, {".json", ".txt", ""})) {
        table = ParseTable(ConvertMultilineStrings(*raw), error);
    }
    if (!table) {
        Log::errorf("I18n: cannot load ", path, " | ", error, " | keeping language: ", loadedLanguage_,
                    " | entries: ", translations_.size());
        // A caller may have set Language before Reload, so it is put back to match the table still
        // in use. Reload passes Language itself, so the language parameter changes with this
        // assignment and no longer holds the requested code.
        Language = loadedLanguage_;
        return false;
    }
    Language = language;
    loadedLanguage_ = language;
    translations_ = std::move(*table);
    Log::infof("I18n: loaded ", path, " | entries: ", translations_.size());
    return true;
}

std::optional<std::string> I18n::Get(std::string_view key) const {
    auto it = translations_.find(key);
    // A found entry is returned as a copy, which stays valid when another language is loaded.
    if (it == translations_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> I18n::Get(const std::vector<std::string>& args) const { return Get(joinKey(args)); }

std::string I18n::GetSafe(std::string_view key) const {
    auto it = translations_.find(key);
    if (it != translations_.end()) return it->second;
    std::string missing(kInvalidKey);
    missing += key;
    return missing;
}

std::string I18n::GetSafe(const std::vector<std::string>& args) const { return GetSafe(joinKey(args)); }

std::string I18n::TranslateTPL(std::string_view key,
                               const std::map<std::string, std::string, std::less<>>& substitutions) const {
    return replacePlaceholders(GetSafe(key), [&](std::string_view name, std::string_view rest) {
        auto it = substitutions.find(name);
        // A name without a substitution vanishes together with its remainder.
        if (it == substitutions.end()) return std::string();
        // The remainder goes inside the tag so that it cannot wrap away from the value: "5" with
        // remainder "%" gives <nobr>5%</nobr>.
        std::string out = "<nobr>" + it->second;
        out += rest;
        out += "</nobr>";
        return out;
    });
}

std::string I18n::TranslateTPL(std::string_view key, const std::vector<std::string>& substitutions) const {
    return replacePlaceholders(GetSafe(key), [&](std::string_view name, std::string_view rest) {
        // Steps through name and value pairs. The bound skips a last name that has no value, and
        // the first matching name wins.
        for (size_t i = 0; i + 1 < substitutions.size(); i += 2) {
            if (substitutions[i] == name) return substitutions[i + 1] + std::string(rest);
        }
        return std::string();
    });
}

// Walks the text once with three states. An unclosed string stays unclosed in the output, which
// the JSON parser then refuses.
std::string I18n::ConvertMultilineStrings(std::string_view raw) {
    enum class State { Outside, Quoted, Backtick };
    State state = State::Outside;
    std::string out;
    out.reserve(raw.size() + raw.size() / 16);
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        char next = i + 1 < raw.size() ? raw[i + 1] : '\0';
        switch (state) {
        case State::Outside:
            if (c == '`') {
                out += '"';
                state = State::Backtick;
            } else if (c == '"') {
                out += c;
                state = State::Quoted;
            } else if (c == '/' && (next == '/' || next == '*')) {
                // A quote or backtick inside a comment starts no string.
                size_t end = next == '/' ? raw.find('\n', i) : raw.find("*/", i + 2);
                end = end == std::string_view::npos ? raw.size() : (next == '/' ? end : end + 2);
                out.append(raw.substr(i, end - i));
                // The loop's own increment then lands on end.
                i = end - 1;
            } else {
                out += c;
            }
            break;
        case State::Quoted:
            // The escaped character is copied along with its backslash, so \" does not end the
            // string.
            if (c == '\\' && i + 1 < raw.size()) {
                out += c;
                out += next;
                ++i;
            } else if (c == '"') {
                out += c;
                state = State::Outside;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                appendEscapedControl(out, static_cast<unsigned char>(c));
            } else {
                out += c;
            }
            break;
        case State::Backtick:
            // JSON has no escape for a backtick, so the backslash is dropped.
            if (c == '\\' && next == '`') {
                out += '`';
                ++i;
            } else if (c == '\\' && isJsonEscape(next)) {
                out += c;
                out += next;
                ++i;
            } else if (c == '\\') {
                // Any other backslash is doubled to stand for itself: \d becomes \\d, with the d
                // copied in the next round.
                out += "\\\\";
            } else if (c == '`') {
                out += '"';
                state = State::Outside;
            } else if (c == '"') {
                // A bare double quote would end the JSON string, so it is escaped: `a "b"` becomes
                // "a \"b\"".
                out += "\\\"";
            } else if (static_cast<unsigned char>(c) < 0x20) {
                appendEscapedControl(out, static_cast<unsigned char>(c));
            } else {
                out += c;
            }
            break;
        }
    }
    return out;
}

std::optional<I18n::Table> I18n::ParseTable(std::string_view json, std::string& error) {
    Table table;
    // An estimate of one entry per 48 bytes, to limit rehashing while the table fills; the map
    // still grows if there are more.
    table.reserve(json.size() / 48 + 16);
    Flattener flattener(table, error);
    // The two flags make the parser refuse text after the closing brace and skip comments, which
    // ConvertMultilineStrings leaves in place.
    bool ok = nlohmann::json::sax_parse(json, &flattener, nlohmann::json::input_format_t::json, true, true);
    // Entries gathered before the failure are discarded with the local table.
    if (!ok) return std::nullopt;
    return table;
}

} // namespace game
