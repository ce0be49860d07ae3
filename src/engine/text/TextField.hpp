#pragma once
// An editable text, single-line or multi-line: a blinking caret, selection by keyboard (shift with
// the arrows, ctrl+a) and by dragging, copy, cut and paste through the input's clipboard, a
// placeholder, a maximum length, and events when it is selected and when editing ends (Enter in a
// single-line field, or losing the focus). It is a focus stop (Focus.hpp): Tab reaches it, and the
// keys it does not use (Tab, Escape, Enter in a single-line field) go on. The edit logic is a TextEditBuffer.
//
// On awake it builds its children: "Placeholder" and "Text" (Text components stretched over the
// field, the typed text shown as plain text, never as markup) and "Caret" (draws the selection and
// the caret over them). The field clips its children to its rect and scrolls the text so that the
// caret stays inside.
#include "engine/input/Input.hpp"
#include "engine/input/PointerHandler.hpp"
#include "engine/input/TextInputTarget.hpp"
#include "engine/render/Graphic.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/text/Text.hpp"
#include "engine/text/TextEditBuffer.hpp"

#include <functional>
#include <string>

namespace engine {

class TextField : public PointerHandler, public TextInputTarget {
public:
    TextField();

    // Focus gained (the field was clicked or focused from code).
    std::function<void()> onSelect;
    // Enter in a single-line field, or focus lost: once per editing session, with the text.
    std::function<void(const std::string&)> onEndEdit;
    // After every change made by typing, deleting, cutting or pasting.
    std::function<void(const std::string&)> onValueChanged;

    Color caretColor{1, 1, 1, 1};
    Color selectionColor = Color::rgba(0x6BE9BE66);
    // Seconds of one on-and-off cycle of the caret.
    float caretBlinkPeriod = 1.0f;

    const std::string& text() const { return buffer_.text(); }
    // Sets the text from code (no change event); the caret goes to the end.
    void setText(std::string_view text);
    bool multiLine() const { return buffer_.multiLine(); }
    void setMultiLine(bool multiLine);
    // In code points; 0: no limit.
    void setMaxLength(size_t maxLength);
    void setPlaceholder(std::string markup);

    Text& textComponent() { return *text_; }
    Text& placeholder() { return *placeholder_; }
    const TextEditBuffer& buffer() const { return buffer_; }

    bool focused() const { return focused_; }
    // Takes the keyboard focus of `input`, or gives it up.
    void focus(Input& input);
    void blur();
    bool caretVisible() const;

    // The caret offset nearest to a window pixel (clicks and drags).
    size_t offsetAt(Vec2 windowPixel);

    // TextInputTarget
    void onTextInput(std::string_view utf8) override;
    bool onTextKey(const TextKeyPress& press) override;
    std::string selectedText() const override { return buffer_.selectedText(); }
    void deleteSelection() override;
    void onFocusGained(Input& input) override;
    void onFocusLost() override;

    // PointerHandler
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;

    // The selection and the caret, in window pixels (the "Caret" child calls it).
    void drawDecorations(DrawContext& ctx);

protected:
    void awake() override;
    void update(float dt) override;

private:
    // A caret place in layout pixels: x, and the line.
    struct Place {
        float x;
        size_t line;
    };
    Place placeOf(size_t charIndex);
    void edited(bool changed);
    void moveVertically(int lines, bool select);
    void endEditing();
    void keepCaretInView();

    TextEditBuffer buffer_;
    Ref<Text> text_, placeholder_;
    Input* input_ = nullptr;
    bool focused_ = false;
    bool editing_ = false;
    float blink_ = 0;
    Vec2 scroll_{};
};

} // namespace engine
