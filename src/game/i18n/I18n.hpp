#pragma once
// One language's translation table: every text of the game and its content (messages, node
// vocabulary, tutorial steps) by dotted key. Exactly one language is loaded at a time.
#include "engine/platform/Resources.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

class I18n {
public:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Table = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

    // Loads "en" from `resources`.
    explicit I18n(engine::Resources resources);

    // The single table of the running game, over the packaged resources; created on first use.
    static I18n& Instance();

    // The code of the loaded language. Callers switch language by setting it and calling Reload().
    std::string Language;

    // Reads "I18n/<language>". A table that is missing, not valid JSON or repeats a key is logged
    // and refused: the previous table and its Language stay, and the result is false.
    bool LoadTranslations(const std::string& language);
    bool Reload() { return LoadTranslations(Language); }

    const Table& translations() const { return translations_; }

    // The entry for the key, none when the table lacks it.
    std::optional<std::string> Get(std::string_view key) const;
    std::optional<std::string> Get(const std::vector<std::string>& args) const;
    std::optional<std::string> operator[](std::string_view key) const { return Get(key); }

    // The entry, or "INVALID KEY " followed by the key.
    std::string GetSafe(std::string_view key) const;
    std::string GetSafe(const std::vector<std::string>& args) const;

    // GetSafe(key) with every {name…} placeholder replaced: "<nobr>" value, the placeholder's
    // remainder, "</nobr>" when the map has the name, else nothing.
    std::string TranslateTPL(std::string_view key, const std::map<std::string, std::string, std::less<>>& substitutions) const;
    // The same with name, value, name, value… and without "<nobr>".
    std::string TranslateTPL(std::string_view key, const std::vector<std::string>& substitutions) const;

    // The table file's backtick strings (which may span lines and hold bare double quotes) as
    // standard JSON strings. Comments are copied untouched.
    static std::string ConvertMultilineStrings(std::string_view raw);
    // The flattened entries of a table file's text (after ConvertMultilineStrings), or none with
    // the reason in `error`.
    static std::optional<Table> ParseTable(std::string_view json, std::string& error);

private:
    engine::Resources resources_;
    Table translations_;
    std::string loadedLanguage_; // the language of translations_
};

} // namespace game
