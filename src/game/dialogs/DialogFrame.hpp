#pragma once
// The look the game's message dialogs share: a backdrop over the game, a framed window with a
// header, a scrolling message, a close button in the corner and a row of answer buttons. Tab moves
// between the buttons (the answers first), Enter on none of them gives the first answer.
#include "engine/scene/Ref.hpp"
#include "game/ui/UiContext.hpp"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class ScrollView;
} // namespace engine

namespace game {

class Modal;
class TeskText;
class TextButton;

struct DialogFrame {
    enum class Style { Dark, White };

    engine::Node* window = nullptr;
    TeskText* header = nullptr;
    TeskText* message = nullptr;
    engine::ScrollView* scroll = nullptr;
    TextButton* exitButton = nullptr;
    // The answer row, left to right; hidden buttons leave no gap.
    std::vector<TextButton*> answers;

    // Builds the frame under the modal's node, with one answer button per name.
    static DialogFrame Build(Modal& modal, Style style, const std::vector<std::string>& answerNames);

    // Places the shown answer buttons side by side, centred.
    void arrangeAnswers() const;
    // Enter when no button has the focus: `confirm`, which answers whether it acted.
    static void BindEnter(Modal& modal, std::function<bool()> confirm);
    // A closing dialog lets go of the keyboard focus and forgets it, so that it opens the next
    // time with Enter on its first answer rather than on the control last clicked.
    static void ReleaseFocus(Modal& modal);
};

// A text that is the key's entry, shown in a button: empty hides it.
void showLabel(TextButton& button, const std::string& text);

} // namespace game
