#pragma once
// A vertical scroll view: the content node (a child of the viewport, usually top-anchored) moves
// up and down inside the viewport (which carries the `RectMask`), by drags, the wheel, and the
// inertia they leave. Controls inside that do not listen to drags let them through to the view;
// controls that do may hand a drag on by calling the drag hooks themselves.
// Switching the component off stops all scrolling.
#include "engine/input/PointerHandler.hpp"
#include "engine/scene/Ref.hpp"

#include <SDL_keycode.h>

#include <functional>

namespace engine {

class FocusStop;
class Input;
class ScrollBar;

class ScrollView : public PointerHandler {
public:
    ScrollView();

    Ref<Node> content;
    // The visible window; the view's own node when empty.
    Ref<Node> viewport;

    // Elastic ends let the content be pulled past them and spring back; clamped ends stop it.
    enum class Ends { Elastic, Clamped };
    Ends ends = Ends::Elastic;
    // Seconds the spring takes to bring the content back.
    float elasticity = 0.1f;
    bool inertia = true;
    // Fraction of the speed left after one second of gliding.
    float decelerationRate = 0.135f;
    // Viewport units per wheel step.
    float wheelStep = 60;

    // 1 shows the top of the content, 0 its bottom; 1 when everything fits.
    float normalizedPosition() const;
    // Moves there at once (clamped to 0..1) and stops any glide.
    void setNormalizedPosition(float position);
    // Moves the content by `units` (positive shows what lies below), stopping at the ends.
    void scrollBy(float units);
    // When set, a control inside that the keyboard focus moves to is scrolled into view.
    Input* followFocus = nullptr;

    // Moves the content the least that shows all of `child` (a node inside it), or its top when
    // it is taller than the view.
    void scrollIntoView(const Node& child);
    // Up/Down two wheel steps, PageUp/PageDown most of a view, Home/End to the ends; false for
    // other keys (and when the view is switched off).
    bool scrollByKey(SDL_Keycode key);
    float velocity() const { return velocity_; }
    void stopMovement() { velocity_ = 0; }
    bool isDragging() const { return dragging_; }

    // Shows the visible part and follows the content; dragging its handle scrolls.
    void setScrollBar(ScrollBar* bar);
    // The bar's node is switched off while the whole content fits.
    bool hideScrollBarWhenContentFits = false;

    // Once a frame, after the updates, when the normalised position changed, whatever moved the
    // content (a drag, the wheel, the glide, a tween of its position).
    std::function<void(float normalizedPosition)> moved;

    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    void onScroll(const PointerEvent& e) override;

protected:
    void lateUpdate(float dt) override;
    void onDisable() override;

private:
    struct Span {
        float min = 0, max = 0;
        float size() const { return max - min; }
    };
    Node* viewNode() const;
    Span viewSpan() const;
    Span contentSpan() const;
    // How far the content must move to sit within its ends, if it moved by `delta` first.
    float offsetToEnds(float delta) const;
    float pointerY(const PointerEvent& e) const;
    void moveContentTo(float y);
    void updateScrollBar();
    void showFocused();

    bool dragging_ = false;
    float velocity_ = 0;
    float springSpeed_ = 0;
    float dragStartPointer_ = 0;
    float dragStartContent_ = 0;
    float previousY_ = 0;
    float reportedPosition_ = 1;
    Ref<ScrollBar> scrollBar_;
    Ref<FocusStop> shownFocus_;
};

// Makes `viewport` a scroll view over a list: a mask on it, and a child "content" that spans its
// width, hangs from its top, stacks its children and grows with them.
ScrollView& addScrollList(Node& viewport);

// A vertical bar whose handle shows the visible part of a scroll view; dragging the handle reports
// a new position (1 = top) through `changed`.
class ScrollBar : public PointerHandler {
public:
    ScrollBar() : PointerHandler(PointerEvents::drag()) {}

    Ref<Node> handle;
    std::function<void(float)> changed;

    // `size` is the visible fraction of the content (0..1).
    void show(float position, float size);
    float position() const { return position_; }
    float size() const { return size_; }

    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;

private:
    float positionAt(const PointerEvent& e) const;
    float position_ = 1;
    float size_ = 1;
    float grab_ = 0;
};

} // namespace engine
