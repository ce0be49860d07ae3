/*
 * Shows a paw image sliding across the screen with one of two arrows, as an overlay that takes no
 * hits itself. Create adds the component to a stretched node, and awake builds the images and
 * keeps the canvas off. Each Activate turns the canvas on at zero opacity and starts a routine
 * that runs the delay, fade-in, slide and fade-out in turn.
 */
#include "game/tutorial/TutorialSwipeModal.hpp"

#include "engine/motion/Tweens.hpp"
#include "engine/render/Image.hpp"
#include "engine/scene/Group.hpp"
#include "engine/ui/Build.hpp"
#include "game/core/TitleController.hpp"
#include "game/dialogs/MessageConfirmModal.hpp"

namespace game {
namespace {
using namespace engine::ui;
} // namespace

TutorialSwipeModal& TutorialSwipeModal::Create(engine::Node& parent, TitleController& controller) {
    engine::Node& node = parent.addChild("tutorialSwipeModal");
    node.rect().stretch();
    return node.addComponent<TutorialSwipeModal>(controller);
}

void TutorialSwipeModal::awake() {
    engine::Node& self = node();
    mainCanvas = self.addComponent<engine::Canvas>();
    mainCanvas->hitTesting = false;
    mainCanvas->setEnabled(false);
    masterCanvas = self.addComponent<engine::Group>();
    masterCanvas->alpha = 0;
    masterCanvas->blocksHits = false;
    masterCanvas->interactable = false;
    arrowLeft = build(self, "arrowLeft").anchor(Center).at(-250, 120).size(300, 150).with<engine::Image>("Images/tutorial/arrow-left").node();
    arrowRight = build(self, "arrowRight").anchor(Center).at(250, 120).size(300, 150).with<engine::Image>("Images/tutorial/arrow-right").node();
    pawRect = build(self, "pawRect").anchor(Center).at(-kPawStartX, kPawY).size(260, 300).with<engine::Image>("Images/tutorial/paw").node();
}

bool TutorialSwipeModal::Running() const { return isRunning(demo_); }

void TutorialSwipeModal::Activate() {
    mainCanvas->setEnabled(true);
    masterCanvas->alpha = 0;
    // A call during a run starts the demonstration over, so that two routines do not drive the
    // same paw.
    stopRoutine(demo_);
    demo_ = startRoutine(demonstrate());
}

engine::Routine TutorialSwipeModal::demonstrate() {
    co_await engine::wait(TutorialModalDelay);
    // The routine ends with this component, so the condition may reach the controller.
    co_await engine::waitWhile([this] {
        const MessageConfirmModal* question = controller_.messageModal.get();
        return question && question->canvas().enabled();
    });
    engine::tween::fade(*masterCanvas, 1, fadeIn);
    arrowLeft->setActive(!swipeLeft);
    arrowRight->setActive(swipeLeft);
    // True runs from x -512 to 400 and false from 512 to -400, 912 units either way.
    const float from = swipeLeft ? -kPawStartX : kPawStartX;
    pawRect->rect().anchoredPosition = {from, kPawY};
    engine::tween::anchoredX(*pawRect, swipeLeft ? kPawEndX : -kPawEndX, swipeDuration);
    // The fade-out has to end together with the slide: with the defaults it starts after 1 - 0.5 =
    // 0.5 s, just as the fade-in ends. A longer fadeIn or fadeOut would make both fades work on
    // the same alpha at once.
    co_await engine::wait(swipeDuration - fadeOut);
    engine::Ref<TutorialSwipeModal> self(this);
    engine::tween::fade(*masterCanvas, 0, fadeOut).onComplete([self] {
        if (self) self->mainCanvas->setEnabled(false);
    });
    // Keeps the routine alive until the fade is over, so Running stays true while the hint can
    // still be seen.
    co_await engine::wait(fadeOut);
}

} // namespace game
