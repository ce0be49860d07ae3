#pragma once
// Draws a RoomLayers model: one node per layer under this component's node, named by the layer's
// index and stretched over it, a picture per picture layer, enabled exactly while the model shows
// it (so hidden layers are never rasterised), each kept only over the part it draws. A picture that cannot be found is logged once and
// left empty; the room stays playable without it.
#include "engine/platform/Resources.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

#include <cstdint>
#include <vector>

namespace engine {
class Image;
}

namespace game {

class RoomLayers;
struct RoomLayer;

class RoomLayersView : public engine::Component {
public:
    // `model` must outlive the view (the room screen owns both).
    RoomLayersView(const RoomLayers& model, const engine::Resources& resources);

    // Brings the pictures up to the model's look now (the view also does so every frame the model changed).
    void sync();

protected:
    void awake() override;
    void lateUpdate(float dt) override;

private:
    void build(engine::Node& parent, const RoomLayer& layer);

    const RoomLayers& model_;
    const engine::Resources& resources_;
    // The image of each of the model's pictures, in the model's order.
    std::vector<engine::Ref<engine::Image>> images_;
    uint64_t drawnRevision_ = UINT64_MAX;
};

} // namespace game
