/*
 * Measures the children at the width they will get, then either adds the results up into the
 * node's own sizes or places the children from the top down. Both routes go through measure(),
 * which refills slots_; stackHeight() reads that same list, so it must run after a measure() at
 * the current width.
 */
#include "engine/ui/VerticalLayout.hpp"

#include "engine/ui/ContentSizeFitter.hpp"

#include <algorithm>

namespace engine {

// The reference returned is to slots_ itself, so its contents last until the next call.
const std::vector<VerticalLayout::Slot>& VerticalLayout::measure(float width) {
    float inner = std::max(0.f, width - padding.left - padding.right);
    slots_.clear();
    for (const auto& child : node().children()) {
        if (!takesPartInLayout(*child)) continue;
        Vec2 current = currentSize(*child);
        // Both axes start from the child's current size, so an axis the list does not control
        // still counts in the totals.
        Slot slot{child.get(), current.x, {current.x, current.x, current.y, current.y}};
        if (controlChildWidth && expandChildWidth) slot.width = inner;
        if (controlChildWidth || controlChildHeight) {
            LayoutSizes s = layoutSizesOf(*child, slot.width);
            // At its preferred width; the width it had last frame usually is that already.
            if (controlChildWidth && !expandChildWidth && s.preferredWidth != slot.width) {
                slot.width = s.preferredWidth;
                // Heights may depend on width, as with wrapped text, so the child is measured
                // again once its width changes.
                s = layoutSizesOf(*child, slot.width);
            }
            if (controlChildWidth) {
                slot.sizes.minWidth = s.minWidth;
                slot.sizes.preferredWidth = s.preferredWidth;
            }
            if (controlChildHeight) {
                slot.sizes.minHeight = s.minHeight;
                slot.sizes.preferredHeight = s.preferredHeight;
            }
        }
        slots_.push_back(slot);
    }
    return slots_;
}

float VerticalLayout::stackHeight(bool preferred) const {
    float height = padding.top + padding.bottom;
    for (const auto& slot : slots_) height += preferred ? slot.sizes.preferredHeight : slot.sizes.minHeight;
    // Three children at spacing 16 have two gaps, 32. The check for an empty list keeps the
    // unsigned size() - 1 from wrapping.
    if (!slots_.empty()) height += spacing * float(slots_.size() - 1);
    return height;
}

LayoutSizes VerticalLayout::layoutSizes(float width) {
    LayoutSizes sizes;
    for (const auto& slot : measure(width)) {
        sizes.minWidth = std::max(sizes.minWidth, slot.sizes.minWidth);
        sizes.preferredWidth = std::max(sizes.preferredWidth, slot.sizes.preferredWidth);
    }
    sizes.minWidth += padding.left + padding.right;
    sizes.preferredWidth += padding.left + padding.right;
    sizes.minHeight = stackHeight(false);
    sizes.preferredHeight = stackHeight(true);
    return sizes;
}

void VerticalLayout::arrange() {
    // A fitter on this node settles the node's own size first.
    if (auto* fitter = node().getComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->fit();
    Vec2 size = currentSize(node());
    const auto& slots = measure(size.x);
    float inner = size.x - padding.left - padding.right;
    float total = stackHeight(true);
    float y = padding.top;
    // A stack taller than the node starts at the top padding whatever alignY says. With 300 of
    // height and a total of 200, Middle adds 50.
    if (total < size.y) {
        if (alignY == VerticalAlignment::Middle) y += (size.y - total) / 2;
        else if (alignY == VerticalAlignment::Bottom) y += size.y - total;
    }
    for (const auto& slot : slots) {
        Vec2 childSize{slot.width, slot.sizes.preferredHeight};
        float x = padding.left;
        if (alignX == HorizontalAlignment::Center) x += (inner - childSize.x) / 2;
        else if (alignX == HorizontalAlignment::Right) x += inner - childSize.x;
        RectTransform& r = slot.child->rect();
        r.anchorAt({0, 1});
        r.sizeDelta = childSize;
        // Offsets run from the parent's top-left corner with y upwards, hence the minus. A pivot
        // of {0.5, 1}, x 16 and width 100 give 66.
        r.anchoredPosition = {x + r.pivot.x * childSize.x, -(y + (1 - r.pivot.y) * childSize.y)};
        y += childSize.y + spacing;
    }
}

} // namespace engine
