/*
 * Scrolls a content node vertically inside a view by drag, wheel, keys, focus or scroll bar. All
 * of these end in a change of the content's anchored y, and offsetToEnds is the shared rule for
 * where the ends are. Input moves the content at once; the late update then runs the spring or the
 * inertia, measures the drag speed and reports a changed position. View and scroll bar are tied
 * both ways: the bar's callback sets the position, and each move shows the new position on the
 * bar.
 */
#include "engine/ui/ScrollView.hpp"

#include "engine/input/Focus.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/RectMask.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/VerticalLayout.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Critically damped spring towards `target` (the smooth-damp of game programming lore).
float smoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True once the step has reached or passed the target from either side; stopping there
    // prevents oscillation.
    if ((target - current > 0) == (result > target)) {
        result = target;
        speed = 0;
    }
    return result;
}

// Pulling past an end moves the content less and less the further it goes.
float rubberBand(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // Approaches the view's size but never reaches it: in a view of 100, a pull of 100 shows as
    // about 35.
    return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.f : 1.f);
}

} // namespace

ScrollView::ScrollView() : PointerHandler(PointerEvents::drag() | PointerEventType::Scroll) {}

Node* ScrollView::viewNode() const { return viewport ? viewport.get() : &node(); }

ScrollView::Span ScrollView::viewSpan() const {
    const Rect& r = viewNode()->rect().rect;
    return {r.y, r.y + r.h};
}

ScrollView::Span ScrollView::contentSpan() const {
    Node* c = content.get();
    // Without content the span equals the view's, so nothing is out of place.
    if (!c) return viewSpan();
    // Fresh from the current rect values: positions set this frame count at once.
    RectTransform r = c->rect();
    r.layout(viewNode()->rect().rect);
    float min = r.localPosition.y + r.rect.y * r.scale.y;
    return {min, min + r.rect.h * r.scale.y};
}

// The correction that would bring the content back to its ends after a trial move by `delta`, 0 if
// none is needed. In a view of 0 to 100, content from -200 to 90 gives 10, which is 10 up.
float ScrollView::offsetToEnds(float delta) const {
    Span view = viewSpan();
    Span c = contentSpan();
    c.min += delta;
    c.max += delta;
    // Content that fits stays at the top.
    if (c.size() <= view.size()) return view.max - c.max;
    if (c.max < view.max) return view.max - c.max;
    if (c.min > view.min) return view.min - c.min;
    return 0;
}

// 1 is the top and 0 the bottom: a view of 0 to 100 over content from -150 to 150 gives 150 / 200
// = 0.75. Content pulled past an end gives values outside that range.
float ScrollView::normalizedPosition() const {
    Span view = viewSpan();
    Span c = contentSpan();
    float range = c.size() - view.size();
    if (range <= 0) return 1;
    return (view.min - c.min) / range;
}

void ScrollView::setNormalizedPosition(float position) {
    if (!content) return;
    // The range depends on the content's height, so the content is fitted before it is measured.
    if (auto* fitter = content->getComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->fit();
    Span view = viewSpan();
    Span c = contentSpan();
    float range = c.size() - view.size();
    // Content that fits stays at the top.
    float shift = range > 0 ? view.min - std::clamp(position, 0.f, 1.f) * range - c.min : view.max - c.max;
    moveContentTo(content->rect().anchoredPosition.y + shift);
    velocity_ = springSpeed_ = 0;
    // Keeps the next late update from taking this jump for drag speed.
    previousY_ = content->rect().anchoredPosition.y;
    updateScrollBar();
}

void ScrollView::moveContentTo(float y) {
    if (content) content->rect().anchoredPosition.y = y;
}

// Measured in the view's space, because the content's own space moves along with the drag.
float ScrollView::pointerY(const PointerEvent& e) const { return viewNode()->worldToLocal(e.position).y; }

void ScrollView::onBeginDrag(const PointerEvent& e) {
    if (!content || !isActiveAndEnabled()) return;
    dragging_ = true;
    // Taking hold of moving content stops it.
    velocity_ = springSpeed_ = 0;
    dragStartPointer_ = pointerY(e);
    dragStartContent_ = previousY_ = content->rect().anchoredPosition.y;
}

void ScrollView::onDrag(const PointerEvent& e) {
    if (!dragging_ || !content || !isActiveAndEnabled()) return;
    // Counted from the start of the drag, not from the last event, so the resistance at the ends
    // does not add up.
    float y = dragStartContent_ + (pointerY(e) - dragStartPointer_);
    // Adding the offset alone would put the content exactly at its end; elastic ends give back a
    // damped part of the pull.
    float offset = offsetToEnds(y - content->rect().anchoredPosition.y);
    if (ends == Ends::Clamped) y += offset;
    else if (offset != 0) y += offset - rubberBand(offset, viewSpan().size());
    moveContentTo(y);
    updateScrollBar();
}

void ScrollView::onEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollView::onScroll(const PointerEvent& e) {
    // Wheel up shows what lies above.
    scrollBy(-e.wheel.y * wheelStep);
}

void ScrollView::scrollBy(float units) {
    if (!content || !isActiveAndEnabled()) return;
    // The content moves up to show what lies below, and never past an end.
    float y = content->rect().anchoredPosition.y + units;
    // offsetToEnds expects a move relative to the current position, hence the difference.
    y += offsetToEnds(y - content->rect().anchoredPosition.y);
    velocity_ = springSpeed_ = 0;
    moveContentTo(y);
    previousY_ = y;
    updateScrollBar();
}

void ScrollView::scrollIntoView(const Node& child) {
    if (!content) return;
    Vec2 corners[4];
    child.worldCorners(corners);
    // Taking the extremes of all four corners also covers rotated children.
    float low = INFINITY, high = -INFINITY;
    for (Vec2 corner : corners) {
        const float y = viewNode()->worldToLocal(corner).y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    const Span view = viewSpan();
    // A child taller than the view is aligned by its top. Otherwise the move is the smallest that
    // shows it: in a view of 0 to 100, a child from -30 to 10 scrolls by 30.
    if (high > view.max || high - low > view.size()) scrollBy(view.max - high);
    else if (low < view.min) scrollBy(view.min - low);
}

// Needs `followFocus` to be set, which the late update checks.
void ScrollView::showFocused() {
    FocusStop* stop = followFocus->focusedStop();
    if (stop == shownFocus_.get()) return;
    // Remembered before the checks below, so each focus change is handled once and later scrolling
    // by the player is not undone.
    shownFocus_ = stop;
    // Only focus that keys moved: a control the pointer pressed is already where the player looks.
    if (!stop || !followFocus->focusVisible()) return;
    // Only a stop on the content or beneath it scrolls this view.
    for (const Node* n = &stop->node(); n; n = n->parent()) {
        if (n == content.get()) {
            scrollIntoView(stop->node());
            return;
        }
    }
}

bool ScrollView::scrollByKey(SDL_Keycode key) {
    if (!content || !isActiveAndEnabled()) return false;
    // A tenth of the view stays visible from one page to the next.
    const float page = viewSpan().size() * 0.9f;
    switch (key) {
    case SDLK_UP: scrollBy(-2 * wheelStep); return true;
    case SDLK_DOWN: scrollBy(2 * wheelStep); return true;
    case SDLK_PAGEUP: scrollBy(-page); return true;
    case SDLK_PAGEDOWN: scrollBy(page); return true;
    case SDLK_HOME: setNormalizedPosition(1); return true;
    case SDLK_END: setNormalizedPosition(0); return true;
    default: return false;
    }
}

void ScrollView::onDisable() {
    // A drag cut short by disabling would otherwise hold back the spring and the inertia
    // afterwards.
    dragging_ = false;
    velocity_ = springSpeed_ = 0;
}

void ScrollView::lateUpdate(float dt) {
    // The drag speed below is divided by `dt`.
    if (!content || dt <= 0) return;
    // Fitting comes first, since the focus and the end checks both measure the content.
    if (auto* fitter = content->getComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->fit();
    if (followFocus) showFocused();
    float y = content->rect().anchoredPosition.y;
    float offset = offsetToEnds(0);
    if (!dragging_ && (offset != 0 || velocity_ != 0)) {
        if (ends == Ends::Elastic && offset != 0) {
            // The spring takes over the speed of a fling once; on later frames `velocity_` is 0
            // and the spring's own speed carries on.
            springSpeed_ = velocity_ != 0 ? velocity_ : springSpeed_;
            velocity_ = 0;
            y = smoothDamp(y, y + offset, springSpeed_, elasticity, dt);
            if (std::abs(springSpeed_) < 1) springSpeed_ = 0;
        } else if (inertia) {
            // The rate is the share of speed kept per second, whatever the frame rate: at 0.25,
            // two half-second steps keep half each, a quarter in all.
            velocity_ *= std::pow(decelerationRate, dt);
            if (std::abs(velocity_) < 1) velocity_ = 0;
            y += velocity_ * dt;
        } else {
            velocity_ = 0;
        }
        // Inertia may have carried `y` past an end in this very step.
        if (ends == Ends::Clamped) y += offsetToEnds(y - content->rect().anchoredPosition.y);
        moveContentTo(y);
    }
    if (dragging_ && inertia) {
        float measured = (y - previousY_) / dt;
        // Blends towards the measured speed, by a fifth at a `dt` of 0.02. Holding still before
        // letting go therefore bleeds the fling away.
        velocity_ = lerp(velocity_, measured, std::min(1.f, dt * 10));
    }
    previousY_ = y;
    updateScrollBar();
    // Catches changes from any source, including content that grew or shrank, at most once per
    // update.
    if (float now = normalizedPosition(); now != reportedPosition_) {
        reportedPosition_ = now;
        if (moved) moved(now);
    }
}

void ScrollView::setScrollBar(ScrollBar* bar) {
    // Unhooks the previous bar, which would otherwise go on moving this view.
    if (auto* old = scrollBar_.get()) old->changed = nullptr;
    scrollBar_ = bar;
    if (!bar) return;
    Ref<ScrollView> self(this);
    bar->changed = [self](float position) {
        if (auto* view = self.get(); view && view->isActiveAndEnabled()) view->setNormalizedPosition(position);
    };
    updateScrollBar();
}

void ScrollView::updateScrollBar() {
    auto* bar = scrollBar_.get();
    if (!bar) return;
    float contentSize = contentSpan().size();
    // A view of 100 over content of 400 gives a handle a quarter of the track long; empty content
    // fills the track.
    float size = contentSize > 0 ? std::clamp(viewSpan().size() / contentSize, 0.f, 1.f) : 1.f;
    bar->show(std::clamp(normalizedPosition(), 0.f, 1.f), size);
    if (hideScrollBarWhenContentFits) bar->node().setActive(size < 1);
}

ScrollView& addScrollList(Node& viewport) {
    if (!viewport.getComponent<RectMask>()) viewport.addComponent<RectMask>();
    Node& content = viewport.addChild("content");
    RectTransform& r = content.rect();
    // Anchored along the view's top edge with the pivot on top, so the content takes the view's
    // width and grows downwards.
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {0, 0};
    content.addComponent<VerticalLayout>();
    content.addComponent<ContentSizeFitter>();
    auto& view = viewport.addComponent<ScrollView>();
    view.content = content;
    return view;
}

// Scroll bar -------------------------------------------------------------------------------------

void ScrollBar::show(float position, float size) {
    // Stored even without a handle, because the drag arithmetic works from these values.
    position_ = position;
    size_ = size;
    Node* h = handle.get();
    if (!h) return;
    // The handle is placed by anchors, so it follows the track's size: position 0.5 and size 0.25
    // span 0.375 to 0.625.
    float low = position * (1 - size);
    RectTransform& r = h->rect();
    r.anchorMin = {0, low};
    r.anchorMax = {1, low + size};
    r.sizeDelta = {};
    r.anchoredPosition = {};
}

float ScrollBar::positionAt(const PointerEvent& e) const {
    const Rect& track = node().rect().rect;
    float travel = track.h * (1 - size_);
    // A handle that fills the track cannot travel, so the position stays as it is.
    if (travel <= 0) return position_;
    float handleLow = node().worldToLocal(e.position).y - grab_ - track.y;
    return std::clamp(handleLow / travel, 0.f, 1.f);
}

void ScrollBar::onBeginDrag(const PointerEvent& e) {
    const Rect& track = node().rect().rect;
    float handleLow = track.y + position_ * (1 - size_) * track.h;
    // Uses the point of the press, as the pointer may have moved since and left the handle.
    float pointer = node().worldToLocal(e.pressPosition).y;
    // Grabbed on the handle: keep the grip; elsewhere the handle centres on the pointer.
    bool onHandle = pointer >= handleLow && pointer <= handleLow + size_ * track.h;
    // The distance from the handle's lower edge to the pointer, subtracted again in positionAt.
    grab_ = onHandle ? pointer - handleLow : size_ * track.h / 2;
    onDrag(e);
}

void ScrollBar::onDrag(const PointerEvent& e) {
    float position = positionAt(e);
    // A listener is expected to call show itself, as the scroll view does; without one the bar
    // moves its own handle.
    if (changed) changed(position);
    else show(position, size_);
}

} // namespace engine
