#pragma once
// The one drawing order, shared by the renderer and pointer hit-testing: what is drawn last is on top.
// Each draw layer is walked depth first, a node before its children, later siblings above earlier
// ones. A canvas with `overrideSorting` lifts its subtree out of its parent's walk into a layer of
// its own, drawn after the scene root's layer; those layers go by `sortOrder`, ties in tree order,
// and a layer nested in another comes after it whatever its sort order.
#include "engine/scene/Node.hpp"

#include <functional>
#include <vector>

namespace engine {

// A canvas with override sorting on an active node: the root of its own draw layer.
bool startsDrawLayer(const Node& node);

// Whether the node's subtree is drawn at all: the node is active and not destroyed, and a canvas on
// it (the drawing switch) is enabled.
bool drawsSubtree(const Node& node);

// The roots of the draw layers under `root` (including `root`), in drawing order.
std::vector<Node*> drawLayers(Node& root);

// Every drawn node under `root`, in drawing order; nested layers are visited in their own place.
void forEachInDrawOrder(Node& root, const std::function<void(Node&)>& visit);

} // namespace engine
