#pragma once
// A fade group: opacity, interactable and hit-testing that inherit down the tree (multiplied and
// and-ed with the groups above, unless `ignoreParentGroups`).
#include "engine/scene/Node.hpp"

namespace engine {

class Group : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksHits = true;
    bool ignoreParentGroups = false;

    // The effective values for a node: every group on it and above it combined.
    static float effectiveAlpha(const Node& node);
    static bool effectiveInteractable(const Node& node);
    static bool effectiveBlocksHits(const Node& node);
};

// A drawing root: its subtree is drawn only while the canvas is enabled ("drawing switch"), sorted
// among other canvases by `sortOrder`; `hitTesting` is the switch for pointer hits in the subtree.
class Canvas : public Component {
public:
    int sortOrder = 0;
    bool overrideSorting = false;
    bool hitTesting = true;
};

inline float Group::effectiveAlpha(const Node& node) {
    float alpha = 1;
    for (const Node* n = &node; n; n = n->parent()) {
        if (auto* g = n->getComponent<Group>(); g && g->enabled()) {
            alpha *= g->alpha;
            if (g->ignoreParentGroups) break;
        }
    }
    return alpha;
}

inline bool Group::effectiveInteractable(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (auto* g = n->getComponent<Group>(); g && g->enabled()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

inline bool Group::effectiveBlocksHits(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (auto* g = n->getComponent<Group>(); g && g->enabled()) {
            if (!g->blocksHits) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

} // namespace engine
