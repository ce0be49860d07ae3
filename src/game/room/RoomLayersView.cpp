/*
 * Mirrors the room model as a tree of nodes built once in awake, then only switches images on and
 * off. sync compares revisions first, so a frame without a change costs one comparison. Images and
 * model pictures are matched by position, which holds because both trees are walked parent first.
 */
#include "game/room/RoomLayersView.hpp"

#include "engine/platform/Log.hpp"
#include "engine/render/Image.hpp"
#include "engine/scene/Node.hpp"
#include "game/room/RoomLayers.hpp"

namespace game {

RoomLayersView::RoomLayersView(const RoomLayers& model, const engine::Resources& resources)
    : model_(model), resources_(resources) {}

void RoomLayersView::awake() {
    for (const RoomLayer& group : model_.groups()) build(node(), group);
    sync();
}

void RoomLayersView::build(engine::Node& parent, const RoomLayer& layer) {
    engine::Node& node = parent.addChild(layer.name);
    node.rect().stretch();
    if (!layer.picture.empty()) {
        auto& image = node.addComponent<engine::Image>();
        // Every layer spans the room's canvas but draws on a small part of it.
        image.trimmed = true;
        if (resources_.find(layer.picture, {".svg", ".png"})) {
            image.path = layer.picture;
        } else {
            engine::Log::errorf("Room layer picture missing: ", layer.picture, " | the layer is left empty");
        }
        // Added even when the picture is missing, since a gap would shift every later image onto
        // the wrong flag.
        images_.emplace_back(std::static_pointer_cast<engine::Image>(image.shared_from_this()));
    }
    for (const RoomLayer& child : layer.children) build(node, child);
}

void RoomLayersView::sync() {
    if (drawnRevision_ == model_.revision()) return;
    const auto& pictures = model_.pictures();
    for (size_t i = 0; i < images_.size() && i < pictures.size(); ++i) {
        if (auto* image = images_[i].get()) image->setEnabled(pictures[i]->visible);
    }
    // The initial UINT64_MAX differs from the model's starting revisions, so the first sync goes
    // through.
    drawnRevision_ = model_.revision();
}

void RoomLayersView::lateUpdate(float) { sync(); }

} // namespace game
