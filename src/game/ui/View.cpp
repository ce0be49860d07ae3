/*
 * Keeps a view's state in a canvas (drawing, hit-testing) and a group (opacity, interactable), and
 * animates it with a position and an opacity tween that share the view as their id. That id lets
 * inTransition find them and mayProceed finish them. awake must come first, since the other
 * methods use the canvas and group pointers unchecked.
 */
#include "game/ui/View.hpp"

#include "engine/input/Focus.hpp"
#include "engine/motion/Tweens.hpp"
#include "engine/scene/Scene.hpp"

namespace game {

void View::awake() {
    engine::Node& n = node();
    canvas_ = n.getComponent<engine::Canvas>();
    if (!canvas_) canvas_ = &n.addComponent<engine::Canvas>();
    group_ = n.getComponent<engine::Group>();
    if (!group_) group_ = &n.addComponent<engine::Group>();
    auto* scope = n.getComponent<engine::FocusScope>();
    if (!scope) scope = &n.addComponent<engine::FocusScope>();
    scope->cancel = [self = engine::Ref<View>(this)] {
        if (self) self->cancelByKey();
    };
}

bool View::inTransition() const {
    engine::Scene* s = scene();
    return s && s->tweens().isRunning(this);
}

bool View::mayProceed(bool instant) {
    if (!inTransition()) return true;
    if (!instant) return false;
    // The scene can't be null here, because inTransition is true only with one.
    scene()->tweens().complete(this);
    return true;
}

void View::setDrawn(bool drawn, bool hitTesting) {
    canvas_->setEnabled(drawn);
    canvas_->hitTesting = hitTesting;
}

void View::show(bool instant) {
    setDrawn(true, true);
    group_->interactable = true;
    // An animated show leaves position and opacity to the transition.
    if (!instant) return;
    node().rect().anchoredPosition = {0, 0};
    group_->alpha = 1;
}

void View::hideAfterFade() {
    group_->interactable = false;
    setDrawn(false, false);
}

void View::transition(engine::Vec2 from, engine::Vec2 to, float fromAlpha, float toAlpha, float duration,
                      std::function<void()> moved, std::function<void()> faded) {
    engine::Node& n = node();
    // The starting values are written before the tweens are made, so the view doesn't linger at
    // its old place or opacity.
    n.rect().anchoredPosition = from;
    group_->alpha = fromAlpha;
    auto move = engine::tween::anchoredPosition(n, to, duration).id(this);
    if (moved) move.onComplete(std::move(moved));
    auto fade = engine::tween::fade(*group_, toAlpha, duration).id(this);
    if (faded) fade.onComplete(std::move(faded));
}

} // namespace game
