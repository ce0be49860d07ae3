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

struct Layer {
    Node* root;
    int sortOrder;
};

void collectLayers(Node& node, std::vector<Layer>& layers) {
    for (const auto& child : node.children()) {
        if (!drawsSubtree(*child)) continue;
        if (startsDrawLayer(*child)) layers.push_back({child.get(), child->getComponent<Canvas>()->sortOrder});
        collectLayers(*child, layers);
    }
}

void walkLayer(Node& node, const std::function<void(Node&)>& visit) {
    visit(node);
    // A copy: a visitor may reorder or add children.
    auto children = node.children();
    for (const auto& child : children) {
        if (drawsSubtree(*child) && !startsDrawLayer(*child)) walkLayer(*child, visit);
    }
}

} // namespace

std::vector<Node*> drawLayers(Node& root) {
    if (!drawsSubtree(root)) return {};
    std::vector<Layer> layers;
    collectLayers(root, layers);
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.sortOrder < b.sortOrder; });
    std::vector<Node*> roots{&root};
    for (const auto& layer : layers) roots.push_back(layer.root);
    return roots;
}

void forEachInDrawOrder(Node& root, const std::function<void(Node&)>& visit) {
    for (Node* layer : drawLayers(root)) walkLayer(*layer, visit);
}

} // namespace engine
