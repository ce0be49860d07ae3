#pragma once
// The intro tutorial's swipe hint: a paw slides across the screen with an arrow in its
// direction, once per Activate, then hides. It waits while the shared question dialog is up.
// `swipeLeft` true shows a finger moving to the right (the screen to the left comes in).
#include "engine/motion/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Canvas;
class Group;
class Node;
} // namespace engine

namespace game {

class TitleController;

class TutorialSwipeModal : public engine::Component {
public:
    static TutorialSwipeModal& Create(engine::Node& parent, TitleController& controller);

    explicit TutorialSwipeModal(TitleController& controller) : controller_(controller) {}

    engine::Ref<engine::Node> arrowLeft, arrowRight, pawRect;
    engine::Ref<engine::Group> masterCanvas;
    engine::Ref<engine::Canvas> mainCanvas;
    static constexpr float TutorialModalDelay = 0.5f;
    float fadeIn = 0.5f, fadeOut = 0.5f, swipeDuration = 1;
    bool swipeLeft = true;

    // Where the paw starts and how far it goes (from the screen's centre).
    static constexpr float kPawStartX = 512, kPawEndX = 400, kPawY = -115;

    void Activate();
    // Whether a demonstration runs.
    bool Running() const;

protected:
    void awake() override;

private:
    engine::Routine demonstrate();

    TitleController& controller_;
    engine::RoutineHandle demo_;
};

} // namespace game
