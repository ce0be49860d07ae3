#include "engine/scene/DrawOrder.hpp"

#include "engine/scene/Group.hpp"

#include <algorithm>

namespace engine {

bool startsDrawLayer(const Node& node) {
    const auto* canvas = node.getComponent<Canvas>();
    return canvas && canvas->overrideSorting;
}

bool drawsSubtree(const Node& node) {
    if (!node.activeSelf() || node.isDestroyed()) return false;
    const auto* canvas = node.getComponent<Canvas>();
    return !canvas || canvas->enabled();
}

namespace {

// The canvases below `node` that start layers, without looking inside them, in tree order.
void findNestedLayers(const Node& node, std::vector<Node*>& found) {
    for (const auto& child : node.children()) {
        if (!child->activeSelf() || child->isDestroyed()) continue;
        const auto* canvas = child->getComponent<Canvas>();
        if (!canvas) findNestedLayers(*child, found);
        else if (!canvas->enabled()) continue;
        else if (canvas->overrideSorting) found.push_back(child.get());
        else findNestedLayers(*child, found);
    }
}

void walkLayer(Node& node, const std::function<void(Node&)>& visit) {
    visit(node);
    // By index, re-checked each time: a visitor may add or remove children.
    for (size_t i = 0; i < node.childCount(); ++i) {
        Node& child = *node.child(i);
        if (drawsSubtree(child) && !startsDrawLayer(child)) walkLayer(child, visit);
    }
}

} // namespace

std::vector<Node*> drawLayers(Node& root) {
    if (!drawsSubtree(root)) return {};
    std::vector<Node*> order{&root};
    std::vector<Node*> waiting;
    findNestedLayers(root, waiting);
    // Each round draws the waiting layer with the lowest sort order (the first found on ties); the
    // layers found inside it join the waiting ones, so a nested layer never goes below its parent.
    while (!waiting.empty()) {
        auto next = std::min_element(waiting.begin(), waiting.end(), [](Node* a, Node* b) {
            return a->getComponent<Canvas>()->sortOrder < b->getComponent<Canvas>()->sortOrder;
        });
        Node* layer = *next;
        waiting.erase(next);
        order.push_back(layer);
        findNestedLayers(*layer, waiting);
    }
    return order;
}

void forEachInDrawOrder(Node& root, const std::function<void(Node&)>& visit) {
    for (Node* layer : drawLayers(root)) walkLayer(*layer, visit);
}

} // namespace engine
