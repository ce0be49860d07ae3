#pragma once
// What takes typed text: a text field. Implemented by components (next to `PointerHandler`),
// focused through `Input::setTextFocus`. While a target has focus, the platform's text input is on, so
// letters of any layout and input method arrive as UTF-8 text.
#include <string>
#include <string_view>

namespace engine {

class Input;

// Editing keys, already read for the platform's modifier conventions.
enum class TextKey { Backspace, Delete, Left, Right, Up, Down, Home, End, Enter, Escape, SelectAll };

struct TextKeyPress {
    TextKey key = TextKey::Enter;
    // Extends the selection (shift held).
    bool select = false;
    // Moves or deletes by words (ctrl, or alt on macOS, held).
    bool word = false;
};

class TextInputTarget {
public:
    virtual ~TextInputTarget() = default;

    // Typed or pasted text, replacing the selection.
    virtual void onTextInput(std::string_view utf8) = 0;
    // Whether the target used the key; the ones it leaves go on to the focus routing (Focus.hpp).
    virtual bool onTextKey(const TextKeyPress& press) = 0;
    // What copy and cut take; cut then asks to delete it.
    virtual std::string selectedText() const = 0;
    virtual void deleteSelection() = 0;

    virtual void onFocusGained(Input& /*input*/) {}
    virtual void onFocusLost() {}
};

} // namespace engine
