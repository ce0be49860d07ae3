/*
 * Answers which scope keys act in, which stops belong to it and whether a stop can take focus,
 * reading the node tree afresh on each call and caching nothing. A scope counts only while its
 * component is enabled, so the stops of a disabled one fall to the scope above it. Results are raw
 * pointers into the tree, to be used before it changes.
 */
#include "engine/input/Focus.hpp"

#include "engine/scene/DrawOrder.hpp"
#include "engine/scene/Group.hpp"

#include <algorithm>

namespace engine {
namespace {

bool shownAndInteractable(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (drawRole(*n) == DrawRole::Hidden) return false;
    }
    return Group::effectiveInteractable(node) && Group::effectiveAlpha(node) > 0;
}

FocusScope* enabledScope(const Node& node) {
    if (node.components().empty()) return nullptr; // most nodes: spares the lookup
    auto* scope = node.getComponent<FocusScope>();
    return scope && scope->enabled() ? scope : nullptr;
}

class TopScopeSearch : public DrawVisitor {
public:
    FocusScope* top = nullptr;
    bool enter(Node& node) {
        // Later visits overwrite earlier ones, which leaves the match drawn last.
        if (auto* scope = enabledScope(node); scope && shownAndInteractable(node)) top = scope;
        return true;
    }
};

void collectStops(Node& node, const Node& scopeRoot, std::vector<FocusStop*>& out) {
    // The root is exempt, or the search would stop at its own scope.
    if (&node != &scopeRoot && enabledScope(node)) return; // a nested scope keeps its own stops
    if (!node.components().empty()) {
        if (auto* stop = node.getComponent<FocusStop>()) out.push_back(stop);
    }
    for (size_t i = 0; i < node.childCount(); ++i) collectStops(*node.child(i), scopeRoot, out);
}

} // namespace

bool canTakeFocus(const FocusStop& stop) {
    return !stop.isDestroyed() && stop.isActiveAndEnabled() && shownAndInteractable(stop.node());
}

FocusScope* topFocusScope(Node& root) {
    if (drawRole(root) == DrawRole::Hidden) return nullptr;
    TopScopeSearch search;
    walkDrawOrder(root, search);
    return search.top;
}

FocusScope* scopeOf(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (auto* scope = enabledScope(*n)) return scope;
    }
    return nullptr;
}

std::vector<FocusStop*> scopeStops(Node& scopeRoot) {
    std::vector<FocusStop*> stops;
    collectStops(scopeRoot, scopeRoot, stops);
    // Stable, to keep tree order among equals: A, B, C with orders 1, 0, 1 become B, A, C.
    std::stable_sort(stops.begin(), stops.end(), [](const FocusStop* a, const FocusStop* b) { return a->order < b->order; });
    return stops;
}

} // namespace engine
