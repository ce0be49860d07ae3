#include "engine/render/Renderer.hpp"

#include "engine/render/Graphic.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/RectMask.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/text/GlyphAtlas.hpp"

#include <algorithm>
#include <array>

namespace engine {


struct Renderer::Deferred {
    Node* node;
    float parentAlpha;
    std::vector<std::array<Vec2, 4>> masks; // the masks above the canvas, outermost first
    int sortOrder;
    size_t sequence;
};

Renderer::Renderer(SDL_Renderer* sdl, Resources resources) : sdl_(sdl), textures_(sdl, std::move(resources)) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() { GlyphAtlas::release(sdl_); }

void Renderer::setDrawColor(SDL_Renderer* sdl, const Color& c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    SDL_SetRenderDrawColor(sdl, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

SurfacePtr Renderer::readPixels() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) return nullptr;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (surface && SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
        surface.reset();
    }
    return surface;
}

void Renderer::draw(Scene& scene) {
    setDrawColor(sdl_, clearColor);
    SDL_RenderClear(sdl_);
    build(scene.root(), list_);
    submit(list_);
    textures_.releaseRetired();
}

void Renderer::submit(const DrawList& list) { list.submit(sdl_); }

void Renderer::build(Node& root, DrawList& out) {
    Affine view = out.view();
    out.clear();
    out.setView(view);
    std::vector<Deferred> deferred;
    masks_.clear();
    visit(root, 1, out, deferred, true);
    size_t drawn = 0;
    // Canvases found while drawing a deferred one join the queue; each round takes the lowest
    // sort order, earliest found first.
    while (drawn < deferred.size()) {
        auto next = std::min_element(deferred.begin() + static_cast<long>(drawn), deferred.end(),
                                     [](const Deferred& a, const Deferred& b) {
                                         return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder
                                                                           : a.sequence < b.sequence;
                                     });
        std::rotate(deferred.begin() + static_cast<long>(drawn), next, next + 1);
        Deferred item = deferred[drawn++];
        masks_ = item.masks;
        for (const auto& quad : item.masks) out.pushClip(quad.data());
        drawNode(*item.node, item.parentAlpha, out, deferred);
        for (size_t i = 0; i < item.masks.size(); ++i) out.popClip();
    }
    masks_.clear();
}

void Renderer::visit(Node& node, float parentAlpha, DrawList& out, std::vector<Deferred>& deferred, bool isRoot) {
    if (!isRoot) {
        if (!node.activeSelf() || node.isDestroyed()) return;
        if (auto* canvas = node.getComponent<Canvas>()) {
            if (!canvas->enabled()) return;
            if (canvas->overrideSorting) {
                deferred.push_back({&node, parentAlpha, masks_, canvas->sortOrder, deferred.size()});
                return;
            }
        }
    }
    drawNode(node, parentAlpha, out, deferred);
}

void Renderer::drawNode(Node& node, float parentAlpha, DrawList& out, std::vector<Deferred>& deferred) {
    float alpha = parentAlpha;
    if (auto* group = node.getComponent<Group>(); group && group->enabled()) {
        alpha = group->alpha * (group->ignoreParentGroups ? 1.f : parentAlpha);
    }
    bool masked = false;
    if (auto* mask = node.getComponent<RectMask>(); mask && mask->enabled()) {
        std::array<Vec2, 4> quad;
        node.worldCorners(quad.data());
        out.pushClip(quad.data());
        masks_.push_back(quad);
        masked = true;
    }
    for (const auto& component : node.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || !graphic->enabled() || graphic->isDestroyed()) continue;
        Color tint = graphic->color;
        tint.a *= alpha;
        if (tint.a <= 0) continue;
        DrawContext ctx{out, textures_, sdl_, alpha, tint};
        graphic->draw(ctx);
    }
    for (size_t i = 0; i < node.childCount(); ++i) visit(*node.child(i), alpha, out, deferred, false);
    if (masked) {
        out.popClip();
        masks_.pop_back();
    }
}

} // namespace engine
