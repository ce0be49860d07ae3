/*
 * Compiles a label's template and values into display text and then fits the node's rect to it.
 * The setters here store their part and go through `Compile`, which ends in `AutoSizeText`, so
 * wording and size change together; a running number tween takes the same path through
 * `SetTemplateValue`. Constructor and destruction keep a shared registry of live texts, which
 * `RebuildFontSizes` walks when the font setting changes.
 */
#include "game/ui/TeskText.hpp"

#include "engine/motion/Tweens.hpp"
#include "engine/platform/Log.hpp"
#include "engine/ui/Layout.hpp"
#include "game/i18n/TextMarkup.hpp"
#include "game/util/Util.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace game {
namespace {

std::vector<TeskText*>& registry() {
    static std::vector<TeskText*> live;
    return live;
}

// Runs from both `onDestroy` and the destructor; the second call finds nothing and erases an empty
// range.
void forget(TeskText* text) {
    auto& live = registry();
    live.erase(std::remove(live.begin(), live.end(), text), live.end());
}

bool inRange(const std::vector<std::string>& values, int index) {
    return index >= 0 && size_t(index) < values.size();
}

} // namespace

TeskText::TeskText() { registry().push_back(this); }

TeskText::~TeskText() { forget(this); }

void TeskText::onDestroy() { forget(this); }

const std::vector<TeskText*>& TeskText::Live() { return registry(); }

void TeskText::TemplateText(std::string text) {
    templateText = std::move(text);
    Compile();
}

void TeskText::AutoSize(AutoSizing mode) {
    autoSize = mode;
    AutoSizeText();
}

void TeskText::Compile() {
    setText(TextMarkup::CompileText(templateText, &templateValues));
    AutoSizeText();
}

std::string TeskText::GetTemplateValue(int index) const {
    return inRange(templateValues, index) ? templateValues[size_t(index)] : std::string();
}

void TeskText::SetTemplateValue(std::string_view value, int index) {
    if (!inRange(templateValues, index)) return;
    templateValues[size_t(index)] = std::string(value);
    Compile();
}

void TeskText::SetTemplateValue(double value, int index) {
    // The shortest text that reads back as the same number, with a '.' whatever the locale.
    char buffer[32];
    // `to_chars` writes no terminator, so the length comes from the returned end. The shortest
    // form of a double needs at most 24 characters, so 32 are enough; 3.0 becomes "3" and 0.5
    // becomes "0.5".
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    SetTemplateValue(std::string_view(buffer, size_t(end - buffer)), index);
}

void TeskText::SetTemplateValues(std::vector<std::string> values) {
    templateValues = std::move(values);
    Compile();
}

void TeskText::ShowLiterally(std::string value) {
    // Rich text goes off before the compile and stays off: later templates on this label show
    // their tags as plain characters too.
    setRichText(false);
    templateText = "$0";
    SetTemplateValues({std::move(value)});
}

void TeskText::SetAll(std::optional<std::string> text, std::optional<std::vector<std::string>> values) {
    if (text) templateText = std::move(*text);
    if (values) templateValues = std::move(*values);
    Compile();
}

bool TeskText::TweenTemplateValue(int value, int index, float duration) {
    std::string shown = GetTemplateValue(index);
    std::optional<int> from = inRange(templateValues, index) ? Util::ParseInt(shown) : std::nullopt;
    if (!from) {
        engine::Log::errorf("Trying to tween invalid number: ", shown);
        return false;
    }
    // One handle serves the whole label, so a new count also stops one running at another index,
    // which stays at the number it had reached.
    textValueTween.kill();
    tweenedValue_ = *from;
    textValueTween = engine::tween::value(*this, float(*from), float(value), duration, [this, index](float v) {
        int now = int(std::lround(v));
        // Counting from 0 to 12, the steps 3.2 and 3.4 both round to 3, and only the first of them
        // compiles.
        if (now == tweenedValue_) return;
        tweenedValue_ = now;
        SetTemplateValue(now, index);
    });
    textValueTween.ease(engine::Ease::OutQuad);
    return true;
}

TeskText& TeskText::Create(std::string templateText, std::optional<std::vector<std::string>> values,
                           engine::Node& parent, std::string name) {
    auto& text = parent.addChild(std::move(name)).addComponent<TeskText>();
    text.color = COLOR1;
    text.setFontSize(30);
    text.setCharacterSpacing(4);
    text.SetAll(std::move(templateText), std::move(values));
    return text;
}

void TeskText::RebuildFontSizes(bool bigFonts) {
    // A compile may make texts (a prefab in a template); walk a copy.
    std::vector<TeskText*> live = registry();
    for (TeskText* text : live) {
        if (!text->followsBigFonts || text->templateText.find("</u>") != std::string::npos) continue;
        text->setFontSize(bigFonts ? text->followsBigFonts->big : text->followsBigFonts->normal);
        text->Compile();
    }
}

void TeskText::start() {
    // A template without "t(" is not compiled here, so the label keeps the display text it already
    // has.
    if (templateText.find("t(") != std::string::npos) setText(TextMarkup::CompileText(templateText, &templateValues));
    AutoSizeText();
}

void TeskText::AutoSizeText() {
    if (autoSize == AutoSizing::none && !expandParentHeight) return;
    engine::Node& rect = node();
    if (autoSize == AutoSizing::anyWidth) {
        rect.setWidth(preferredWidth());
        return;
    }
    // Measured once only: later compiles narrow the rect, and measuring again would take the
    // narrowed width as the limit.
    if (origWidth == 0) {
        engine::Vec2 size = engine::currentSize(rect);
        origWidth = size.x;
        origHeight = size.y;
    }
    // With an original width of 400, a preferred 250 gives 250 at once. A preferred 600 is capped
    // to 400 and goes on to the wrapped measurement below, which may end at, say, 380.
    float width = autoSize == AutoSizing::upToOriginalWidth ? std::min(origWidth, preferredWidth()) : origWidth;
    if (width == origWidth) {
        // Wrapped at the whole width, the box narrows to the widest line; a typewriter that shows
        // nothing yet is measured as if it showed everything.
        rect.setWidth(origWidth);
        int visible = maxVisibleCharacters;
        if (visible == 0) maxVisibleCharacters = -1;
        width = renderedWidth();
        maxVisibleCharacters = visible;
    }
    // Without a sizing mode only the height is wanted (for the parent), so the narrowed width is
    // dropped.
    if (autoSize == AutoSizing::none) width = origWidth;
    rect.setWidth(width);
    // Asked for after the width is set, since wrapping decides the number of lines; the box never
    // gets lower than its original height.
    float height = std::max(origHeight, preferredHeight());
    rect.setHeight(height);
    if (expandParentHeight && rect.parent()) rect.parent()->setHeight(height);
}

} // namespace game
