#pragma once
// The intro tutorial's page: a text page (or one of three picture pages, "03" to "05") in the
// dialogs' frame, with a Next button under the text inside the scrolling content and another fixed
// at the bottom of the window. A short page shows the bottom one at once; a page taller than its
// view shows the inner one, which wakes only once the reader has scrolled near the end. Either
// Next runs the tutorial's step routines. As a reminder of the current objective
// (`tutorialObjectiveModalOnly`) the page has no Next but a close button.
#include "engine/motion/Routine.hpp"
#include "engine/scene/Ref.hpp"
#include "game/dialogs/DialogFrame.hpp"
#include "game/ui/Modal.hpp"

#include <string>

namespace engine {
class ScrollView;
}

namespace game {

class TeskText;
class TextButton;
class TitleController;

class TutorialMessageModal : public Modal {
public:
    static TutorialMessageModal& Create(engine::Node& parent, UiContext ui, TitleController& controller);

    TutorialMessageModal(UiContext ui, TitleController& controller) : Modal(std::move(ui)), controller_(controller) {}

    engine::Ref<engine::Node> picture02Parent, picture03Parent, picture04Parent, messageParent;
    engine::Ref<TeskText> messageText;
    engine::Ref<TextButton> nextButton, nextButtonAtBottomScreen, exitButton;
    // The scrolling content and its view.
    engine::Ref<engine::Node> contentScrollRect;
    engine::Ref<engine::ScrollView> mainScrollRect;
    std::string contextKey;

    static constexpr float TutorialModalDelay = 0.5f;
    static constexpr float TutorialHighlightDelay = 0.5f;
    // The fraction of the scroll left (from the bottom) below which a long page may be left.
    static constexpr float kScrolledToEnd = 0.1f;

    void SetupMessage(const std::string& key);
    void Activate(bool instant) override;
    void Deactivate(bool instant) override;
    // Escape closes a reminder; a tutorial page is left only by its Next.
    void Cancel() override;

    // Open, or waiting out its short delay before it opens.
    bool OpenOrOpening() const { return Activated.value_or(false) || isRunning(activation_); }
    // The Next button the page shows: the inner one when it is shown, else the bottom one.
    TextButton& visibleNextButton() const;
    // Shows that Next in its place (page 01's, once its wait is over).
    TextButton& revealNext();
    // The content is taller than its view.
    bool contentOverflows() const;

protected:
    void awake() override;

private:
    void next();
    void closeReminder();
    void scrollCheck();
    engine::Routine afterLayout();
    engine::Routine delayedActivate(bool instant);

    TitleController& controller_;
    DialogFrame frame_;
    engine::Ref<engine::Node> nextButtonRow_;
    engine::RoutineHandle activation_;
};

} // namespace game
