#pragma once
// What screens and modals share: the three switches of a view (drawing, hit-testing, and the group
// with opacity and interactable), its transitions, whose tweens are tagged with the view so that a
// request can ask whether its own transition still runs, and a keyboard focus scope: Tab moves
// within the topmost view, Escape there calls `cancelByKey`.
#include "engine/motion/Tween.hpp"
#include "engine/scene/Group.hpp"
#include "game/ui/UiContext.hpp"

#include <functional>

namespace game {

class View : public engine::Component {
public:
    explicit View(UiContext context) : context(std::move(context)) {}

    // The drawing switch and the hit-testing switch (a canvas on the view's node), the group.
    engine::Canvas& canvas() const { return *canvas_; }
    engine::Group& group() const { return *group_; }

    // Whether a tween tagged with this view still runs (tweens whose target is the view component
    // count too: a view animates its nodes, not itself).
    bool inTransition() const;

    // Services the view was built with.
    UiContext context;

protected:
    // Gives the node a canvas, a group and a focus scope when it has none.
    void awake() override;
    // Escape while this is the topmost view.
    virtual void cancelByKey() = 0;

    // The in-flight rule: while the view's own transition runs, a request that is not instant is
    // dropped (false) and an instant one finishes the transition first, completion actions and all.
    bool mayProceed(bool instant);

    void setDrawn(bool drawn, bool hitTesting);
    // Drawn, hit-tested and interactable; an instant show also puts the view in place, fully
    // opaque, since a transition it finished may have left it out of sight.
    void show(bool instant);
    // Slides the local position from `from` to `to` and fades the opacity from `fromAlpha` to
    // `toAlpha`, both over `duration` and tagged with the view.
    void transition(engine::Vec2 from, engine::Vec2 to, float fromAlpha, float toAlpha, float duration,
                    std::function<void()> moved, std::function<void()> faded);
    // Interactable, hit-testing and drawing off: the end of an animated hide.
    void hideAfterFade();

private:
    engine::Canvas* canvas_ = nullptr;
    engine::Group* group_ = nullptr;
};

} // namespace game
