#pragma once
// The game's logo over a dark screen at start-up: it fades in with a punch and a little shake,
// stays `duration` - 0.5 s (the start-up waits), then fades and the whole layer with it.
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Canvas;
class Group;
class Image;
class Node;
class TextureCache;
} // namespace engine

namespace game {

class LogoModal : public engine::Component {
public:
    // A layer above everything under `parent`. Once faded out it lets `textures` (when given) drop
    // its screen-wide raster of the logo, which the title's smaller logo would otherwise keep using.
    static LogoModal& Create(engine::Node& parent, engine::TextureCache* textures = nullptr);

    float duration = 2.5f;
    engine::Ref<engine::Image> logo;

    void Activate(bool instant);
    void Deactivate(bool instant);

protected:
    void awake() override;

private:
    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::Group> group_;
    engine::TextureCache* textures_ = nullptr;
};

} // namespace game
