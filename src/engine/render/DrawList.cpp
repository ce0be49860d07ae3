#include "engine/render/DrawList.hpp"

#include <cmath>

namespace engine {
namespace {

uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

SDL_Color toSdl(const Color& c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

bool near(float a, float b) { return std::abs(a - b) < 0.01f; }

bool axisAligned(const Vec2 c[4]) {
    return (near(c[0].x, c[1].x) && near(c[1].y, c[2].y) && near(c[2].x, c[3].x) && near(c[3].y, c[0].y)) ||
           (near(c[0].y, c[1].y) && near(c[1].x, c[2].x) && near(c[2].y, c[3].y) && near(c[3].x, c[0].x));
}

Rect bounds(const Vec2 c[4]) {
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        y0 = std::min(y0, c[i].y);
        x1 = std::max(x1, c[i].x);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect pixelRect(const Rect& r) {
    int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Vertex mix(const Vertex& a, const Vertex& b, float t) {
    return {lerp(a.position, b.position, t), lerp(a.color, b.color, t), lerp(a.uv, b.uv, t)};
}

// Keeps the part of `polygon` on the inner side of the edge from `p` to `q` (Sutherland-Hodgman).
void clipByEdge(std::vector<Vertex>& polygon, Vec2 p, Vec2 q, float orientation, std::vector<Vertex>& out) {
    out.clear();
    auto side = [&](Vec2 v) { return orientation * ((q.x - p.x) * (v.y - p.y) - (q.y - p.y) * (v.x - p.x)); };
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& a = polygon[i];
        const Vertex& b = polygon[(i + 1) % polygon.size()];
        float sa = side(a.position), sb = side(b.position);
        if (sa >= 0) out.push_back(a);
        if ((sa >= 0) != (sb >= 0)) out.push_back(mix(a, b, sa / (sa - sb)));
    }
    polygon.swap(out);
}

} // namespace

void DrawList::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clips_.clear();
    view_ = {};
}

DrawList::Batch& DrawList::batchFor(SDL_Texture* texture) {
    const Clip* clip = currentClip();
    SDL_Rect rect = clip ? pixelRect(clip->rect) : SDL_Rect{};
    if (!batches_.empty()) {
        Batch& last = batches_.back();
        bool sameClip = last.clipped == (clip != nullptr) &&
                        (!clip || (last.clip.x == rect.x && last.clip.y == rect.y && last.clip.w == rect.w &&
                                   last.clip.h == rect.h));
        if (last.texture == texture && sameClip) return last;
    }
    batches_.push_back({texture, clip != nullptr, rect, static_cast<int>(vertices_.size()),
                        static_cast<int>(indices_.size()), 0});
    return batches_.back();
}

void DrawList::appendVertex(const Vertex& v) {
    vertices_.push_back({{v.position.x, v.position.y}, toSdl(v.color), {v.uv.x, v.uv.y}});
}

void DrawList::addMesh(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty() || indices.size() < 3 || clippedAway()) return;
    Batch& batch = batchFor(texture);
    size_t before = indices_.size();
    const Clip* clip = currentClip();
    if (clip && !clip->quads.empty()) {
        scratch_.assign(vertices.begin(), vertices.end());
        for (auto& v : scratch_) v.position = view_.apply(v.position);
        appendClipped(scratch_, indices, *clip, batch.firstVertex);
    } else {
        const size_t first = vertices_.size();
        const int base = static_cast<int>(first) - batch.firstVertex;
        // Meshes come in runs of one colour (a panel's fill, its edge): convert each run once.
        Color lastColor = vertices[0].color;
        SDL_Color lastSdl = toSdl(lastColor);
        for (const auto& v : vertices) {
            if (v.color != lastColor) {
                lastColor = v.color;
                lastSdl = toSdl(lastColor);
            }
            Vec2 p = view_.apply(v.position);
            vertices_.push_back({{p.x, p.y}, lastSdl, {v.uv.x, v.uv.y}});
        }
        const SDL_Vertex* added = vertices_.data() + first;
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            // The software rasteriser draws a zero-area triangle as a line: leave those out.
            SDL_FPoint a = added[indices[i]].position, b = added[indices[i + 1]].position,
                       c = added[indices[i + 2]].position;
            if (std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) < 1e-4f) continue;
            for (size_t k = 0; k < 3; ++k) indices_.push_back(base + indices[i + k]);
        }
    }
    batch.indexCount += static_cast<int>(indices_.size() - before);
}

void DrawList::appendClipped(std::span<const Vertex> vertices, std::span<const int> indices, const Clip& clip,
                             int firstVertex) {
    std::vector<Vertex> polygon, work;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        polygon = {vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]};
        for (const auto& quad : clip.quads) {
            float area = 0;
            for (int k = 0; k < 4; ++k) {
                const Vec2 &a = quad[k], &b = quad[(k + 1) % 4];
                area += a.x * b.y - b.x * a.y;
            }
            float orientation = area >= 0 ? 1.f : -1.f;
            for (int k = 0; k < 4 && polygon.size() >= 3; ++k) clipByEdge(polygon, quad[k], quad[(k + 1) % 4], orientation, work);
        }
        if (polygon.size() < 3) continue;
        int base = static_cast<int>(vertices_.size()) - firstVertex;
        for (const auto& v : polygon) appendVertex(v);
        for (int k = 1; k + 1 < static_cast<int>(polygon.size()); ++k) {
            indices_.insert(indices_.end(), {base, base + k, base + k + 1});
        }
    }
}

void DrawList::addQuad(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], const Color colors[4]) {
    const Vertex quad[4] = {{corners[0], colors[0], uvs[0]},
                            {corners[1], colors[1], uvs[1]},
                            {corners[2], colors[2], uvs[2]},
                            {corners[3], colors[3], uvs[3]}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    addMesh(texture, quad, kIndices);
}

void DrawList::addQuad(SDL_Texture* texture, const Vec2 corners[4], const Rect& uv, const Color& color) {
    // corners run bottom-left, top-left, top-right, bottom-right; v grows downwards in the texture.
    const Vec2 uvs[4] = {{uv.x, uv.y + uv.h}, {uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}};
    const Color colors[4] = {color, color, color, color};
    addQuad(texture, corners, uvs, colors);
}

void DrawList::addRect(const Affine& world, const Rect& rect, const Color& color, SDL_Texture* texture,
                       const Rect& uv) {
    const Vec2 corners[4] = {world.apply({rect.x, rect.y}), world.apply({rect.x, rect.y + rect.h}),
                             world.apply({rect.x + rect.w, rect.y + rect.h}), world.apply({rect.x + rect.w, rect.y})};
    addQuad(texture, corners, uv, color);
}

void DrawList::pushClip(const Vec2 corners[4]) {
    Vec2 mapped[4];
    for (int i = 0; i < 4; ++i) mapped[i] = view_.apply(corners[i]);
    Clip clip = clips_.empty() ? Clip{bounds(mapped), {}} : clips_.back();
    if (!clips_.empty()) clip.rect = clip.rect.intersect(bounds(mapped));
    if (!axisAligned(mapped)) clip.quads.push_back({mapped[0], mapped[1], mapped[2], mapped[3]});
    clips_.push_back(std::move(clip));
}

void DrawList::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

bool DrawList::clippedAway() const {
    const Clip* clip = currentClip();
    if (!clip) return false;
    SDL_Rect r = pixelRect(clip->rect);
    return r.w <= 0 || r.h <= 0;
}

void DrawList::submit(SDL_Renderer* renderer) const {
    for (const Batch& b : batches_) {
        if (b.indexCount == 0) continue;
        SDL_RenderSetClipRect(renderer, b.clipped ? &b.clip : nullptr);
        int vertexCount = (&b == &batches_.back() ? static_cast<int>(vertices_.size()) : (&b + 1)->firstVertex) -
                          b.firstVertex;
        SDL_RenderGeometry(renderer, b.texture, vertices_.data() + b.firstVertex, vertexCount,
                           indices_.data() + b.firstIndex, b.indexCount);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

} // namespace engine
