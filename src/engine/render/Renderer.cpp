/*
 * Turns a scene into a list of triangles and sends that list to SDL as a separate step. Drawing a
 * scene rebuilds `list_` and marks it pending; it is submitted at once or, with
 * `rasteriseOnDemand`, when something such as `readPixels` calls `rasterise`. Building walks the
 * tree with a pass whose stack carries group opacity and masks from each node to its subtree.
 * Render targets use the same build and submit steps with their own list.
 */
#include "engine/render/Renderer.hpp"

#include "engine/render/Graphic.hpp"
#include "engine/scene/DrawOrder.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/RectMask.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/text/GlyphAtlas.hpp"

#include <algorithm>
#include <vector>

namespace engine {

Renderer::Renderer(SDL_Renderer* sdl, Resources resources)
    : renderTargets(SDL_RenderTargetSupported(sdl) == SDL_TRUE), sdl_(sdl), textures_(sdl, std::move(resources)) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() { GlyphAtlas::release(sdl_); }

void Renderer::setDrawColor(SDL_Renderer* sdl, const Color& c) {
    // Clamped, then rounded to nearest by adding a half before the cast truncates: 0.5 gives 127.5
    // + 0.5 = 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    SDL_SetRenderDrawColor(sdl, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

SurfacePtr Renderer::readPixels() {
    // A list still pending is drawn first, so the pixels belong to the latest `draw`. The result
    // is null if the size, the surface or the read fails.
    rasterise();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) return nullptr;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (surface && SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
        surface.reset();
    }
    return surface;
}

void Renderer::draw(Scene& scene) {
    // Textures replaced while an earlier list was built can go: that list is never drawn now.
    if (!rasterised_) textures_.releaseRetired();
    if (GlyphAtlas* atlas = GlyphAtlas::find(sdl_)) atlas->beginFrame();
    int w = 0, h = 0;
    // If the size query fails, the list keeps the output area of the frame before, which `build`
    // carries over.
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) == 0) list_.setOutputArea({0, 0, float(w), float(h)});
    build(scene.root(), list_);
    rasterised_ = false;
    if (!rasteriseOnDemand) rasterise();
}

void Renderer::rasterise() {
    if (rasterised_) return;
    setDrawColor(sdl_, clearColor);
    SDL_RenderClear(sdl_);
    submit(list_);
    // Only after the submit, since the list may still refer to textures replaced while it was
    // built.
    textures_.releaseRetired();
    rasterised_ = true;
    ++rasterisedFrames_;
}

void Renderer::submit(const DrawList& list) { list.submit(sdl_); }

namespace {

// One pass of the drawing order into a list. Each entered node pushes what it passes down to its
// subtree, its group opacity and its mask, and pops it on leaving.
class DrawPass : public DrawVisitor {
public:
    DrawPass(DrawList& out, TextureCache& textures, SDL_Renderer* sdl, bool renderTargets)
        : out_(out), textures_(textures), sdl_(sdl), renderTargets_(renderTargets) {
        passed_.reserve(32); // deeper than any scene nests, so it is allocated once a frame
    }

    bool enter(Node& node) {
        float alpha = pass(node);
        Graphic* wrapper = nullptr;
        for (const auto& component : node.components()) {
            if (component->kind() != Component::Kind::Graphic) continue;
            auto& graphic = static_cast<Graphic&>(*component);
            if (!graphic.enabled() || graphic.isDestroyed()) continue;
            Color tint = graphic.color;
            tint.a *= alpha;
            // A wrapper skipped here or by the culling below is not recorded, so it gets no
            // `drawAfter` without a matching `draw`.
            if (tint.a <= 0) continue;
            Vec2 corners[4];
            graphic.drawnCorners(corners);
            if (out_.culled(corners)) continue;
            DrawContext ctx{out_, textures_, sdl_, alpha, tint, renderTargets_};
            graphic.draw(ctx);
            if (graphic.wraps()) wrapper = &graphic;
        }
        passed_.back().wrapper = wrapper;
        return true;
    }
    void leave(Node&) {
        // Runs before `unpass`, so the wrapper closes under the same opacity and mask it was
        // opened with.
        if (Graphic* wrapper = passed_.back().wrapper) {
            const float alpha = passed_.back().alpha;
            Color tint = wrapper->color;
            tint.a *= alpha;
            DrawContext ctx{out_, textures_, sdl_, alpha, tint, renderTargets_};
            wrapper->drawAfter(ctx);
        }
        unpass();
    }
    void enterAbove(Node& node) { pass(node); }
    void leaveAbove(Node&) { unpass(); }

private:
    struct Passed {
        float alpha;
        bool masked;
        Graphic* wrapper = nullptr; // drawn on entering, closed on leaving
    };

    // Opacities multiply down the tree: a group of 0.4 under 0.5 passes on 0.2, or 0.4 if it
    // ignores parent groups. The mask is pushed before the node's graphics are visited, so it
    // clips them as well as the children.
    float pass(Node& node) {
        float alpha = passed_.empty() ? 1.f : passed_.back().alpha;
        if (auto* group = node.getComponent<Group>(); group && group->enabled()) {
            alpha = group->alpha * (group->ignoreParentGroups ? 1.f : alpha);
        }
        bool masked = false;
        if (auto* mask = node.getComponent<RectMask>(); mask && mask->enabled()) {
            Vec2 quad[4];
            mask->clipCorners(quad);
            out_.pushClip(quad);
            masked = true;
        }
        passed_.push_back({alpha, masked, nullptr});
        return alpha;
    }
    void unpass() {
        // Clips are popped in the reverse order of pushing, and only by the entry that pushed one,
        // which keeps the list's clip stack balanced.
        if (passed_.back().masked) out_.popClip();
        passed_.pop_back();
    }

    DrawList& out_;
    TextureCache& textures_;
    SDL_Renderer* sdl_;
    bool renderTargets_;
    std::vector<Passed> passed_; // one per node the pass is within
};

} // namespace

void Renderer::build(Node& root, DrawList& out) {
    // Layout passes over hidden subtrees.
    if (!root.activeInHierarchy()) root.relayout();
    // Callers set the view and output area before building, so both are copied ahead of `clear`
    // and set again after it.
    Affine view = out.view();
    std::optional<Rect> area = out.outputArea();
    out.clear();
    out.setView(view);
    if (area) out.setOutputArea(*area);
    DrawPass pass(out, textures_, sdl_, renderTargets);
    walkDrawOrder(root, pass);
}

} // namespace engine
