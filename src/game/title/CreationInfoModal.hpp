#pragma once
// The information dialog: numbered pages of "title_screen.creation_modal.txt<n>" that OK and back
// walk through, or a yes/no question before them. The title's about button opens it: the question
// until the pages were read once (the second flag of creationTutorialDone.dat), the pages after.
#include "game/dialogs/DialogFrame.hpp"
#include "game/ui/Modal.hpp"

#include <string>

namespace game {

struct GameContext;
class TeskButton;

class CreationInfoModal : public Modal {
public:
    static CreationInfoModal& Create(engine::Node& parent, GameContext& game);
    CreationInfoModal(UiContext ui, GameContext& game);

    // The question, and the pages that "no" to it leads to.
    static constexpr int kQuestionStep = 30, kPagesStart = 31, kPageCount = 5;

    engine::Ref<TextButton> okButton, cancelButton, exitButton;
    engine::Ref<TeskText> infoText, counterText;
    int steps = 1, startStep = 1, step = 1;
    // The shown page's own text: a "txt..." one refers to another page's key.
    std::string text;
    bool presetYesNo = false;
    // What "yes" to the question presses.
    engine::Ref<TeskButton> charCreationScreenContinueButton;

    // Page 1 of `steps` pages from `startStep`.
    void SetupStartTexts();
    // The yes/no question of page `startStep`.
    void PresetCharacterStartQuestion();
    // What the title's about button does: the question, or the pages once read.
    void OpenFromTitle(TeskButton& continueButton);

    void Ok();
    void Back();
    // Escape: "no" to the question, otherwise the corner's close.
    void Cancel() override;

protected:
    void awake() override;

private:
    void showPage();
    void close();

    GameContext& game_;
    DialogFrame frame_;
};

} // namespace game
