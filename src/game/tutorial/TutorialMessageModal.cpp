#include "game/tutorial/TutorialMessageModal.hpp"

#include "engine/platform/Log.hpp"
#include "engine/render/Image.hpp"
#include "engine/ui/Build.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/ScrollView.hpp"
#include "game/core/TitleController.hpp"
#include "game/tutorial/TutorialInstructionModal.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"

namespace game {
namespace {

using namespace engine::ui;

// Wider and taller than the questions' window: the pages are read, not answered.
constexpr engine::Vec2 kWindowSize{1460, 1000};
// The view between the window's top edge and the bottom Next button; a long page, whose Next is
// inside its content, has the bottom Next's place too (less the frame's three dots).
constexpr float kContentTop = 90, kContentBottom = 236, kLongPageBottom = 120;
constexpr engine::Vec2 kNextSize{400, 112};
// The inner Next's row under the text.
constexpr float kNextRowHeight = kNextSize.y + 40;
// A page that fits fills the view: its text sits in the middle, its picture is as large as it can be.
constexpr float kPageHeight = kWindowSize.y - kContentTop - kContentBottom;
constexpr float kCaptionHeight = 90, kPictureHeight = kPageHeight - kCaptionHeight;

// The view over the window but for its top and the part kept at the bottom.
void placeView(engine::RectTransform& view, float bottom) {
    view.sizeDelta = {-160, -(kContentTop + bottom)};
    view.anchoredPosition = {0, (bottom - kContentTop) / 2};
}

// A page's text is at least this tall, so that a short one sits in the middle of its view.
void setTextMinHeight(engine::Node& text, float height) {
    if (auto* e = text.getComponent<engine::LayoutElement>()) e->minHeight = height;
}

// By reference, so that a page follows a language switch.
std::string pageText(const std::string& key) { return "t(critical.tutorial." + key + ")"; }

} // namespace

TutorialMessageModal& TutorialMessageModal::Create(engine::Node& parent, UiContext ui, TitleController& controller) {
    engine::Node& node = parent.addChild("tutorialMessageModal");
    node.rect().stretch();
    return node.addComponent<TutorialMessageModal>(std::move(ui), controller);
}

void TutorialMessageModal::awake() {
    Modal::awake();
    frame_ = DialogFrame::Build(*this, DialogFrame::Style::Dark, {"nextButtonAtBottomScreen"});
    frame_.window->rect().sizeDelta = kWindowSize;
    // A page's first line is its title; the frame's header stays empty.
    frame_.header->node().setActive(false);
    placeView(frame_.scroll->node().rect(), kContentBottom);
    mainScrollRect = *frame_.scroll;
    contentScrollRect = mainScrollRect->content;
    messageText = *frame_.message;
    messageParent = messageText->node();
    setTextMinHeight(*messageParent, kPageHeight);
    exitButton = *frame_.exitButton;
    nextButtonAtBottomScreen = *frame_.answers[0];

    engine::Node& list = *contentScrollRect;
    engine::Ref<engine::Node>* pictures[] = {&picture02Parent, &picture03Parent, &picture04Parent};
    for (int i = 0; i < 3; ++i) {
        const std::string page = "0" + std::to_string(i + 3);
        *pictures[i] = build(list, "picture0" + std::to_string(i + 2) + "Parent")
                           .with<engine::LayoutElement>([](engine::LayoutElement& e) { e.preferredHeight = kPageHeight; })
                           .active(false)
                           .children([&](engine::Node& p) {
                               build(p, "picture").anchors({0, 1}, {1, 1}).pivot(Top).size(0, kPictureHeight)
                                   .with<engine::Image>([&](engine::Image& image) {
                                       image.path = "Images/tutorial/page-" + page;
                                       image.preserveAspect = true;
                                   });
                               // The picture's caption: the page's own line.
                               TeskText& caption = TeskText::Create("</u>t(critical.tutorial." + page + ")", std::nullopt, p, "caption");
                               caption.node().rect().anchorMin = {0, 0};
                               caption.node().rect().anchorMax = {1, 0};
                               caption.node().rect().pivot = Bottom;
                               caption.node().rect().sizeDelta = {0, kCaptionHeight};
                               caption.setFontSize(40);
                               caption.setAlignment(engine::TextAlign::Center);
                               caption.verticalAlign = engine::VerticalAlign::Middle;
                           })
                           .node();
    }
    // The inner Next sits centred in its own row under the text, there only on a long page.
    nextButtonRow_ = build(list, "nextButtonFrame").with<engine::LayoutElement>([](engine::LayoutElement& e) {
        e.preferredHeight = kNextRowHeight;
    }).node();
    nextButton = TextButton::Create(*nextButtonRow_, "nextButton", "", context, kNextSize);

    engine::Ref<TutorialMessageModal> self(this);
    for (TextButton* button : {nextButton.get(), nextButtonAtBottomScreen.get()}) {
        button->onClick.addListener([self] {
            if (self) self->next();
        });
    }
    exitButton->onClick.addListener([self] {
        if (self) self->closeReminder();
    });
    mainScrollRect->moved = [self](float) {
        if (self) self->scrollCheck();
    };
    // Enter takes the page's Next when it may be pressed (Space and Enter on a focused one too).
    DialogFrame::BindEnter(*this, [self] {
        if (!self || !self->Activated.value_or(false)) return false;
        if (self->controller_.tutorialObjectiveModalOnly) {
            self->closeReminder();
            return true;
        }
        TextButton* shown = nullptr;
        for (TextButton* b : {self->nextButton.get(), self->nextButtonAtBottomScreen.get()}) {
            if (b->node().activeInHierarchy() && b->IsInteractable()) shown = b;
        }
        if (!shown) return false;
        shown->Click();
        return true;
    });
}

void TutorialMessageModal::next() {
    if (!Activated.value_or(false)) return;
    // Pressed while the page still slides in: the slide ends now, or the close of the step's
    // action would be dropped and the page stay with its Next for a second action.
    mayProceed(true);
    DialogFrame::ReleaseFocus(*this);
    controller_.TutorialPageNext();
}

TextButton& TutorialMessageModal::visibleNextButton() const {
    return nextButton->node().activeSelf() ? *nextButton : *nextButtonAtBottomScreen;
}

TextButton& TutorialMessageModal::revealNext() {
    TextButton& next = visibleNextButton();
    next.node().setActive(true);
    // Placed in the answer row only once shown: page 01 hid it before it was ever placed.
    frame_.arrangeAnswers();
    return next;
}

bool TutorialMessageModal::contentOverflows() const {
    const engine::Node* viewport = contentScrollRect->parent();
    return viewport && engine::currentSize(*viewport).y < engine::currentSize(*contentScrollRect).y;
}

void TutorialMessageModal::SetupMessage(const std::string& key) {
    contextKey = key;
    const std::string caption = "</u>" + pageText(key == "13" ? "next_text2" : "next_text");
    for (TextButton* b : {nextButton.get(), nextButtonAtBottomScreen.get()}) b->text->SetAll(caption, std::nullopt);

    // Each key shows its own page alone.
    const bool p2 = key == "03", p3 = key == "04", p4 = key == "05";
    picture02Parent->setActive(p2);
    picture03Parent->setActive(p3);
    picture04Parent->setActive(p4);
    messageParent->setActive(!(p2 || p3 || p4));
    if (messageParent->activeSelf()) messageText->SetAll("</u>" + pageText(key), std::nullopt);

    // Measured without the inner Next's row: a page is long when its text alone needs scrolling.
    nextButtonRow_->setActive(false);
    placeView(mainScrollRect->node().rect(), kContentBottom);
    setTextMinHeight(*messageParent, kPageHeight);
    if (key == "01") {
        nextButton->node().setActive(false);
        nextButtonAtBottomScreen->node().setActive(false);
        controller_.TutorialInstructionHandle(2);
    } else if (TutorialInstructionModal* callout = controller_.tutorialInstructionModal.get()) {
        callout->Deactivate(false);
    }
    frame_.arrangeAnswers();
    startRoutine(afterLayout());
}

engine::Routine TutorialMessageModal::afterLayout() {
    co_await engine::nextFrame();
    mainScrollRect->setNormalizedPosition(1);
    if (controller_.tutorialStep > 1 && !controller_.tutorialObjectiveModalOnly) {
        const bool overflows = contentOverflows();
        nextButtonRow_->setActive(overflows);
        if (overflows) placeView(mainScrollRect->node().rect(), kLongPageBottom);
        nextButton->node().setActive(overflows);
        nextButton->interactable = !overflows;
        nextButtonAtBottomScreen->node().setActive(!overflows);
        frame_.arrangeAnswers();
    }
    engine::Log::infof("Tutorial Message Modal SETUP: scroll rect height: ", engine::currentSize(*contentScrollRect).y);
}

void TutorialMessageModal::scrollCheck() {
    if (nextButton->interactable || !contentOverflows()) return;
    if (mainScrollRect->normalizedPosition() < kScrolledToEnd) nextButton->interactable = true;
}

void TutorialMessageModal::Activate(bool instant) {
    if (controller_.tutorialObjectiveModalOnly) {
        nextButton->node().setActive(false);
        nextButtonAtBottomScreen->node().setActive(false);
        // Without a Next the text takes the whole window and sits in its middle.
        placeView(mainScrollRect->node().rect(), kLongPageBottom);
        setTextMinHeight(*messageParent, kWindowSize.y - kContentTop - kLongPageBottom);
        exitButton->node().setActive(true);
        stopRoutine(activation_);
        Modal::Activate(instant);
        return;
    }
    exitButton->node().setActive(false);
    if (!isRunning(activation_)) activation_ = startRoutine(delayedActivate(instant));
}

engine::Routine TutorialMessageModal::delayedActivate(bool instant) {
    if (!instant) co_await engine::wait(TutorialModalDelay);
    Modal::Activate(instant);
}

void TutorialMessageModal::Deactivate(bool instant) {
    DialogFrame::ReleaseFocus(*this);
    Modal::Deactivate(instant);
}

void TutorialMessageModal::Cancel() {
    if (Activated.value_or(false) && controller_.tutorialObjectiveModalOnly) closeReminder();
}

void TutorialMessageModal::closeReminder() {
    controller_.tutorialObjectiveModalOnly = false;
    Deactivate(false);
}

} // namespace game
