#pragma once
// The label every text of the game uses: a template (translation references, $N placeholders,
// icons, the game's short tags) and its values, compiled into the rich text on every change, and
// optionally sizing its rect to what it shows.
//
//   auto& count = TeskText::Create("t(critical.msg_screen.count) $0", {"0"}, panel);
//   count.TweenTemplateValue(12, 0, 1.5f);   // counts up, compiling only when the number changes
#include "engine/motion/Tween.hpp"
#include "engine/text/Text.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class TeskText : public engine::Text {
public:
    enum class AutoSizing { none = 0, upToOriginalWidth = 1, anyWidth = 2 };

    static constexpr engine::Color COLOR1 = engine::Color::rgba(0xBAFBFFFF);
    static constexpr engine::Color COLOR1HI = engine::Color::rgba(0xFFFFFFFF);
    static constexpr engine::Color COLOR2 = engine::Color::rgba(0xBAFBFFFF);
    static constexpr engine::Color COLOR2HI = engine::Color::rgba(0xFFFFFFFF);

    TeskText();
    ~TeskText() override;

    // Also gives the parent the text's height (not with anyWidth).
    bool expandParentHeight = false;
    // The rect's size at the first resize, 0 until then.
    float origWidth = 0, origHeight = 0;
    engine::TweenHandle textValueTween;
    // The sizes this text takes under RebuildFontSizes; none: it keeps its own.
    struct FontSizes {
        float normal = 36, big = 48;
    };
    std::optional<FontSizes> followsBigFonts;

    const std::string& TemplateText() const { return templateText; }
    void TemplateText(std::string text);
    AutoSizing AutoSize() const { return autoSize; }
    void AutoSize(AutoSizing mode);

    // The display text from the template and values, then the resize.
    void Compile();
    void Reload() { Compile(); }

    // Empty outside the list.
    std::string GetTemplateValue(int index) const;
    const std::vector<std::string>& GetTemplateValues() const { return templateValues; }
    // An index outside the list is ignored: nothing changes, nothing compiles.
    void SetTemplateValue(std::string_view value, int index);
    void SetTemplateValue(int value, int index) { SetTemplateValue(std::to_string(value), index); }
    void SetTemplateValue(double value, int index);
    void SetTemplateValues(std::vector<std::string> values);
    // Shows `value` as it is, never as markup (what a player typed: a filter's name).
    void ShowLiterally(std::string value);
    // Either part left as it is when not given.
    void SetAll(std::optional<std::string> templateText, std::optional<std::vector<std::string>> values);

    // Counts the number shown at `index` to `value` over `duration` (ease out-quad), compiling at
    // each step where the integer changes. A value there that is not an integer, or an index
    // outside the list, logs "Trying to tween invalid number: " and the value, changes nothing and
    // answers false.
    bool TweenTemplateValue(int value, int index, float duration);

    // A new node under `parent` with default placement: the template and values, COLOR1, font size
    // 30, character spacing 4, compiled.
    static TeskText& Create(std::string templateText, std::optional<std::vector<std::string>> values,
                            engine::Node& parent, std::string name = "TeskText");

    // Every live text that follows the big-font setting takes its big or normal size and compiles;
    // texts whose template closes an underline (links) keep theirs.
    static void RebuildFontSizes(bool bigFonts);
    // The live texts, in the order they were made.
    static const std::vector<TeskText*>& Live();

    // The resize alone (normally run by Compile).
    void AutoSizeText();

protected:
    void start() override;
    void onDestroy() override;

private:
    std::string templateText;
    std::vector<std::string> templateValues;
    AutoSizing autoSize = AutoSizing::none;
    int tweenedValue_ = 0;
};

} // namespace game
