#pragma once
// A paged help dialog: pages "dialogue_screen.tutorial.txt<N>" from `startStep` over `steps`
// pages, a counter of the page, Next (OK on the last page, which closes it) and Back (off on the
// first page). Next answers "ok", Back "cancel".
#include "game/dialogs/DialogFrame.hpp"
#include "game/ui/Modal.hpp"

namespace game {

class TeskText;
class TextButton;

class TutorialInfoModal : public Modal {
public:
    static TutorialInfoModal& Create(engine::Node& parent, UiContext ui);
    using Modal::Modal;

    engine::Ref<TextButton> okButton, cancelButton, exitButton;
    engine::Ref<TeskText> infoText, counterText;
    int startStep = 1, steps = 1;
    // The page shown, 1 to `steps`.
    int step = 1;

    // Opens on the first of `count` pages starting at text number `first`.
    void SetupPages(int first, int count);
    void Deactivate(bool instant) override;

protected:
    void awake() override;

private:
    void showPage();
    void forward();
    void back();

    DialogFrame frame_;
};

} // namespace game
