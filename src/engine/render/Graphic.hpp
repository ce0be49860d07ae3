#pragma once
// The base of everything that draws. The renderer visits the scene after `Scene::step`, in drawing
// order (engine/scene/DrawOrder.hpp: parents before children, later siblings on top), and asks each
// enabled Graphic on an active node to append its geometry. To add a drawable, derive from Graphic and implement `draw`:
//
//   struct Dot : Graphic {
//       void draw(DrawContext& ctx) override { ctx.list.addRect(node().world(), node().rect().rect, ctx.tint); }
//   };
//
// `ctx.tint` is `color` with the opacity of the node's groups applied; multiply per-vertex colours
// (text runs, gradients) by it. Geometry is in window pixels: `node().world()` maps the node's space
// there. Textures made in `draw` (a glyph atlas) come from `ctx.renderer` and must outlive the frame.
#include "engine/math/Math.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

class TextureCache;

struct DrawContext {
    DrawList& list;
    TextureCache& textures;
    SDL_Renderer* renderer;
    float alpha = 1; // effective group opacity of the node
    Color tint;      // the graphic's colour, its alpha multiplied by `alpha`
    bool renderTargets = true; // Renderer::renderTargets: whether effects may draw through targets
};

class Graphic : public Component {
public:
    Graphic() : Component(Kind::Graphic) {}

protected:
    // An underlay draws before its node's other graphics (engine/effects: glows, shadows).
    struct Underlay {};
    explicit Graphic(Underlay) : Component(Kind::Graphic) { underlay_ = true; }
    // A wrapper draws before its node's other graphics and is called again once the node's
    // subtree is drawn (`drawAfter`), to close what it opened (post effects). One per node.
    struct Wrapper {};
    explicit Graphic(Wrapper) : Component(Kind::Graphic), wraps_(true) { underlay_ = true; }

public:
    Color color;

    virtual void draw(DrawContext& ctx) = 0;
    // A wrapper's second call, after the children of a node whose `draw` it had this frame.
    virtual void drawAfter(DrawContext& /*ctx*/) {}
    bool wraps() const { return wraps_; }

    // The quad it draws within, in window pixels (bottom-left, top-left, top-right, bottom-right):
    // the node's rect unless a graphic reaches beyond it. The renderer skips a graphic whose quad
    // lies outside the masks above it and the window.
    virtual void drawnCorners(Vec2 out[4]) { node().worldCorners(out); }

    // The node's rect size in window pixels (scale and rotation of the world transform included).
    Vec2 pixelSize() const;

private:
    bool wraps_ = false;
};

inline Vec2 Graphic::pixelSize() const {
    const Affine& w = node().world();
    const Rect& r = node().rect().rect;
    return {r.w * Vec2{w.a, w.b}.length(), r.h * Vec2{w.c, w.d}.length()};
}

} // namespace engine
