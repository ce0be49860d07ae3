/*
 * Answers how large a node wants to be, whether a list should place it, and how large it is about
 * to become. Sizes are gathered from the node's components and remembered on the node per stamp
 * and width, so repeated questions within one stamp cost a lookup.
 */
#include "engine/ui/Layout.hpp"

#include "engine/scene/Scene.hpp"

#include <algorithm>

namespace engine {

namespace {

// Each size is maximised separately, so the width may come from one source and the height from
// another.
LayoutSizes measure(const Node& node, float width) {
    LayoutSizes sizes;
    for (const auto& component : node.components()) {
        auto* source = dynamic_cast<LayoutSource*>(component.get());
        if (!source || component->isDestroyed() || !component->enabled()) continue;
        LayoutSizes s = source->layoutSizes(width);
        sizes.minWidth = std::max(sizes.minWidth, s.minWidth);
        sizes.preferredWidth = std::max(sizes.preferredWidth, s.preferredWidth);
        sizes.minHeight = std::max(sizes.minHeight, s.minHeight);
        sizes.preferredHeight = std::max(sizes.preferredHeight, s.preferredHeight);
    }
    // The element replaces the sources' values instead of competing with them, so it can also make
    // a node smaller than its content.
    if (const auto* element = node.getComponent<LayoutElement>(); element && element->enabled()) {
        if (element->minWidth >= 0) sizes.minWidth = element->minWidth;
        if (element->preferredWidth >= 0) sizes.preferredWidth = element->preferredWidth;
        if (element->minHeight >= 0) sizes.minHeight = element->minHeight;
        if (element->preferredHeight >= 0) sizes.preferredHeight = element->preferredHeight;
    }
    // Preferred never below min.
    sizes.preferredWidth = std::max(sizes.preferredWidth, sizes.minWidth);
    // A minimum of 80 with a preferred height of 50 gives 80 for both.
    sizes.preferredHeight = std::max(sizes.preferredHeight, sizes.minHeight);
    return sizes;
}

} // namespace

LayoutSizes layoutSizesOf(const Node& node, float width) {
    const Scene* scene = node.scene();
    uint64_t stamp = scene ? scene->measureStamp() : 0;
    // A zero stamp means nothing may be remembered, so the node is measured afresh.
    if (!stamp) return measure(node, width);
    if (const LayoutSizes* known = node.measured().find(stamp, width)) return *known;
    LayoutSizes sizes = measure(node, width);
    // A source may have changed something the scene hears of while it measured.
    if (stamp == scene->measureStamp()) node.measured().store(stamp, width, sizes);
    return sizes;
}

bool takesPartInLayout(const Node& node) {
    if (!node.activeSelf() || node.isDestroyed()) return false;
    const auto* element = node.getComponent<LayoutElement>();
    return !(element && element->enabled() && element->ignoreLayout);
}

// Lays out a copy of the rect against the parent's current one, leaving the node itself untouched.
Vec2 currentSize(const Node& node) {
    const Node* parent = node.parent();
    if (!parent) return node.rect().size();
    RectTransform r = node.rect();
    r.layout(parent->rect().rect);
    return r.size();
}

} // namespace engine
