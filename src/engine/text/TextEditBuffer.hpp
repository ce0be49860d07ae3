#pragma once
// The editing state of a text field, apart from any drawing: UTF-8 text with a caret and a
// selection (anchor to caret), both byte offsets on code point boundaries. Typed and pasted text is
// cleaned (invalid bytes repaired, control characters dropped, line breaks only in multi-line
// buffers) and cut to the maximum length in code points.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class TextEditBuffer {
public:
    explicit TextEditBuffer(bool multiLine = false, size_t maxLength = 0) : multiLine_(multiLine), maxLength_(maxLength) {}

    const std::string& text() const { return text_; }
    // Replaces everything (cleaned and cut like typing); the caret goes to the end.
    void setText(std::string_view text);
    bool multiLine() const { return multiLine_; }
    // 0: no limit. A lower limit cuts the text at once.
    void setMaxLength(size_t maxLength);
    size_t maxLength() const { return maxLength_; }
    // Code points.
    size_t length() const { return length_; }

    size_t caret() const { return caret_; }
    size_t anchor() const { return anchor_; }
    bool hasSelection() const { return caret_ != anchor_; }
    // Ordered: first <= second.
    std::pair<size_t, size_t> selection() const;
    std::string selectedText() const;

    // Moves the caret to `offset` (snapped to a code point boundary), extending the selection when asked.
    void setCaret(size_t offset, bool select = false);
    void selectAll();

    // Replaces the selection by `text`; false when nothing changed (empty after cleaning, or full).
    bool insert(std::string_view text);
    // Deletes the selection, or else the code point (or word) before / after the caret.
    bool backspace(bool word = false);
    bool deleteForward(bool word = false);
    bool deleteSelection();

    void moveLeft(bool select = false, bool word = false);
    void moveRight(bool select = false, bool word = false);
    // To the start or end of the caret's line (of the text, in a single-line buffer).
    void moveHome(bool select = false);
    void moveEnd(bool select = false);

    // Code point index of a byte offset and back, for mapping to laid-out glyphs.
    size_t charIndex(size_t offset) const;
    size_t offsetOfChar(size_t index) const;

private:
    std::string clean(std::string_view text) const;
    size_t previous(size_t offset) const;
    size_t next(size_t offset) const;
    static size_t next(std::string_view s, size_t offset);
    size_t wordStartBefore(size_t offset) const;
    size_t wordEndAfter(size_t offset) const;
    void erase(size_t from, size_t to);
    void recount();

    bool multiLine_;
    size_t maxLength_;
    std::string text_;
    size_t length_ = 0;
    size_t caret_ = 0, anchor_ = 0;
};

} // namespace engine
