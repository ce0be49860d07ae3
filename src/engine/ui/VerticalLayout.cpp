#include "engine/ui/VerticalLayout.hpp"

#include "engine/ui/ContentSizeFitter.hpp"

#include <algorithm>

namespace engine {

std::vector<VerticalLayout::Slot> VerticalLayout::measure(float width, bool preferred) const {
    float inner = std::max(0.f, width - padding.left - padding.right);
    std::vector<Slot> slots;
    for (const auto& child : node().children()) {
        if (!takesPartInLayout(*child)) continue;
        Vec2 size = currentSize(*child);
        if (controlChildWidth) {
            LayoutSizes s = layoutSizesOf(*child, inner);
            size.x = expandChildWidth ? inner : (preferred ? s.preferredWidth : s.minWidth);
        }
        if (controlChildHeight) {
            LayoutSizes s = layoutSizesOf(*child, size.x);
            size.y = preferred ? s.preferredHeight : s.minHeight;
        }
        slots.push_back({child.get(), size});
    }
    return slots;
}

float VerticalLayout::stackHeight(const std::vector<Slot>& slots, const Padding& padding, float spacing) {
    float height = padding.top + padding.bottom;
    for (const auto& slot : slots) height += slot.size.y;
    if (!slots.empty()) height += spacing * float(slots.size() - 1);
    return height;
}

LayoutSizes VerticalLayout::layoutSizes(float width) const {
    LayoutSizes sizes;
    auto widest = [&](bool preferred) {
        float w = 0;
        for (const auto& child : node().children()) {
            if (!takesPartInLayout(*child)) continue;
            LayoutSizes s = layoutSizesOf(*child, width);
            float childWidth = controlChildWidth ? (preferred ? s.preferredWidth : s.minWidth) : currentSize(*child).x;
            w = std::max(w, childWidth);
        }
        return w + padding.left + padding.right;
    };
    sizes.minWidth = widest(false);
    sizes.preferredWidth = widest(true);
    sizes.minHeight = stackHeight(measure(width, false), padding, spacing);
    sizes.preferredHeight = stackHeight(measure(width, true), padding, spacing);
    return sizes;
}

void VerticalLayout::arrange() {
    // A fitter on this node settles the node's own size first.
    if (auto* fitter = node().getComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->fit();
    Vec2 size = currentSize(node());
    auto slots = measure(size.x, true);
    float inner = size.x - padding.left - padding.right;
    float total = stackHeight(slots, padding, spacing);
    float y = padding.top;
    if (total < size.y) {
        if (alignY == VerticalAlignment::Middle) y += (size.y - total) / 2;
        else if (alignY == VerticalAlignment::Bottom) y += size.y - total;
    }
    for (const auto& slot : slots) {
        float x = padding.left;
        if (alignX == HorizontalAlignment::Center) x += (inner - slot.size.x) / 2;
        else if (alignX == HorizontalAlignment::Right) x += inner - slot.size.x;
        RectTransform& r = slot.child->rect();
        r.anchorAt({0, 1});
        r.sizeDelta = slot.size;
        r.anchoredPosition = {x + r.pivot.x * slot.size.x, -(y + (1 - r.pivot.y) * slot.size.y)};
        y += slot.size.y + spacing;
    }
}

} // namespace engine
