/*
 * Collects triangles and hooks into batches and later plays them to an SDL renderer in the order
 * they were added. Meshes and quads pass through writeMesh: beginMesh picks or opens a batch and
 * hands out room, the caller writes, and endMesh takes back the end pointers, cuts the mesh by
 * rotated clips or drops flat triangles, and counts the indices. The view and the clip stack are
 * applied while adding, so changing them later leaves stored geometry alone. When submitting, a
 * hook runs before it is replayed, and a closed span is replaced by its hook's replay.
 */
#include "engine/render/DrawList.hpp"

#include <cmath>

namespace engine {
namespace {

bool near(float a, float b) { return std::abs(a - b) < 0.01f; }

// Two patterns, because the first edge may be the vertical or the horizontal one; a quarter turn
// therefore still counts as aligned. The tolerance of 0.01 pixel absorbs float error from the
// transforms.
bool axisAligned(const Vec2 c[4]) {
    return (near(c[0].x, c[1].x) && near(c[1].y, c[2].y) && near(c[2].x, c[3].x) && near(c[3].y, c[0].y)) ||
           (near(c[0].y, c[1].y) && near(c[1].x, c[2].x) && near(c[2].y, c[3].y) && near(c[3].x, c[0].x));
}

// Pixels on a side of the cells a large scaled picture is drawn in (see writeQuad).
constexpr float kLargestScaledCell = 256;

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
    // The edges are rounded, not the size, so rectangles that share an edge still meet. With x =
    // 0.4 and w = 1.2 the edges 0.4 and 1.6 become 0 and 2, a width of 2, where rounding w alone
    // would give 1. A negative size becomes an empty rectangle.
    int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The added 0.5 rounds instead of truncating: halfway between 0 and 255 is 127.5 and gives 128.
uint8_t mix(uint8_t a, uint8_t b, float t) { return static_cast<uint8_t>(lerp(float(a), float(b), t) + 0.5f); }

SDL_Vertex mix(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    return {{lerp(a.position.x, b.position.x, t), lerp(a.position.y, b.position.y, t)},
            {mix(a.color.r, b.color.r, t), mix(a.color.g, b.color.g, t), mix(a.color.b, b.color.b, t),
             mix(a.color.a, b.color.a, t)},
            {lerp(a.tex_coord.x, b.tex_coord.x, t), lerp(a.tex_coord.y, b.tex_coord.y, t)}};
}

// No area, or no thicker than a hundredth of a pixel across its longest side: float rounding leaves
// such slivers where two points of a mesh meet (a pill's straight side of no length, a glow's ring
// there), and the software renderer draws each as a line.
bool flat(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c) {
    const float doubleArea = std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    auto squared = [](const SDL_FPoint& p, const SDL_FPoint& q) { return (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y); };
    const float longest = std::max({squared(a, b), squared(b, c), squared(c, a)});
    // Double the area is the longest side times the height over it, so the second test means a
    // height under 0.01 without taking a root. A side of 100 with a height of 0.005 gives 0.5, and
    // 0.25 < 0.0001 * 10000 = 1, so it is flat. The first test catches three equal points, where
    // both sides of the second are 0.
    return doubleArea < 1e-4f || doubleArea * doubleArea < 1e-4f * longest;
}

// Keeps the part of `polygon` on the inner side of the edge from `p` to `q` (Sutherland-Hodgman).
void clipByEdge(std::vector<SDL_Vertex>& polygon, Vec2 p, Vec2 q, float orientation, std::vector<SDL_Vertex>& out) {
    out.clear();
    // Positive on the inner side once `orientation` has allowed for the winding of the clip quad,
    // and zero on the edge itself, which counts as inside.
    auto side = [&](SDL_FPoint v) { return orientation * ((q.x - p.x) * (v.y - p.y) - (q.y - p.y) * (v.x - p.x)); };
    for (size_t i = 0; i < polygon.size(); ++i) {
        const SDL_Vertex& a = polygon[i];
        const SDL_Vertex& b = polygon[(i + 1) % polygon.size()];
        float sa = side(a.position), sb = side(b.position);
        if (sa >= 0) out.push_back(a);
        // The signs differ here, so sa - sb cannot be zero. With sa = 3 and sb = -1 the cut lies
        // at t = 0.75 from a to b, and colour and uv are blended by the same t.
        if ((sa >= 0) != (sb >= 0)) out.push_back(mix(a, b, sa / (sa - sb)));
    }
    // The result ends up in `polygon`; `out` is only scratch, and swapping lets both keep their
    // storage for the next edge.
    polygon.swap(out);
}

} // namespace

// Resets the sizes but keeps the vertex and index storage, so the next frame need not grow it
// again. The view returns to identity and open clips are dropped, while the output area stays set.
void DrawList::clear() {
    vertices_.size = 0;
    indices_.size = 0;
    batches_.clear();
    clips_.clear();
    view_ = {};
    sealed_ = false;
}

DrawList::Batch& DrawList::batchFor(SDL_Texture* texture) {
    const Clip* clip = currentClip();
    SDL_Rect rect = clip ? pixelRect(clip->rect) : SDL_Rect{};
    if (!batches_.empty() && !sealed_) {
        Batch& last = batches_.back();
        bool sameClip = last.clipped == (clip != nullptr) &&
                        (!clip || (last.clip.x == rect.x && last.clip.y == rect.y && last.clip.w == rect.w &&
                                   last.clip.h == rect.h));
        // Rotated clips need no comparison: their triangles are already cut when stored, so two of
        // them with the same pixel bounds can share a batch. A hook's batch is never joined, as it
        // must hold no triangles.
        if (last.texture == texture && sameClip && !last.hook) return last;
    }
    batches_.push_back({texture, clip != nullptr, rect, static_cast<int>(vertices_.size),
                        static_cast<int>(indices_.size), 0});
    sealed_ = false;
    return batches_.back();
}

DrawList::MeshWriter DrawList::beginMesh(SDL_Texture* texture, size_t maxVertices, size_t maxIndices) {
    // The batch comes first, because a new one records the current sizes as its start. The
    // reference is good only until the next batch is added.
    const Batch& batch = batchFor(texture);
    const Clip* clip = currentClip();
    meshAside_ = clip && !clip->quads.empty();
    meshFirstIndex_ = indices_.size;
    if (meshAside_) {
        // The aside stores hold one mesh at a time, so its indices start at 0; appendClipped
        // rebases them later.
        asideVertices_.size = 0;
        asideIndices_.size = 0;
        return {asideVertices_.room(maxVertices), maxVertices, asideIndices_.room(maxIndices), maxIndices, 0};
    }
    // Indices count from the batch's first vertex, not the mesh's. If the batch starts at vertex
    // 100 and 108 are stored, the mesh's vertex 0 becomes index 8.
    return {vertices_.room(maxVertices), maxVertices, indices_.room(maxIndices), maxIndices,
            static_cast<int>(vertices_.size) - batch.firstVertex};
}

void DrawList::endMesh(const SDL_Vertex* vertexEnd, const int* indexEnd, FlatTriangles flat) {
    // Still the batch beginMesh chose, since nothing may be added to the list while a mesh is
    // being written.
    Batch& batch = batches_.back();
    if (meshAside_) {
        asideVertices_.setEnd(vertexEnd);
        asideIndices_.setEnd(indexEnd);
        appendClipped(*currentClip(), batch.firstVertex);
    } else {
        vertices_.setEnd(vertexEnd);
        indices_.setEnd(indexEnd);
        if (flat == FlatTriangles::Possible) dropFlatTriangles(meshFirstIndex_, batch.firstVertex);
    }
    // Counted from the stores rather than from what was written, because clipping and dropping
    // change the number of indices.
    batch.indexCount += static_cast<int>(indices_.size - meshFirstIndex_);
}

void DrawList::dropFlatTriangles(size_t firstIndex, int firstVertex) {
    const SDL_Vertex* v = vertices_.items.data() + firstVertex;
    int* indices = indices_.items.data();
    // Compacts in place: `kept` never passes `i`, so no index is overwritten before it is read.
    // The vertices stay even if no triangle uses them any more, which keeps the remaining indices
    // valid.
    size_t kept = firstIndex;
    for (size_t i = firstIndex; i + 2 < indices_.size; i += 3) {
        if (flat(v[indices[i]].position, v[indices[i + 1]].position, v[indices[i + 2]].position)) continue;
        for (size_t k = 0; k < 3; ++k) indices[kept++] = indices[i + k];
    }
    indices_.size = kept;
}

void DrawList::addMesh(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty() || indices.size() < 3) return;
    writeMesh(texture, vertices.size(), indices.size(), FlatTriangles::Possible, [&](MeshWriter& mesh) {
        // Meshes come in runs of one colour: convert each run once.
        Color lastColor = vertices[0].color;
        SDL_Color lastSdl = toSdlColor(lastColor);
        for (const auto& v : vertices) {
            if (v.color != lastColor) {
                lastColor = v.color;
                lastSdl = toSdlColor(lastColor);
            }
            mesh.vertex(view_.apply(v.position), lastSdl, v.uv);
        }
        // One or two indices left over at the end make no triangle and are ignored.
        for (size_t i = 0; i + 2 < indices.size(); i += 3) mesh.triangle(indices[i], indices[i + 1], indices[i + 2]);
    });
}

// Cuts each triangle of the aside mesh by each rotated quad in turn and stores what is left as new
// triangles. The axis-aligned part of the clip is not handled here; it stays with the batch as the
// renderer's clip rectangle.
void DrawList::appendClipped(const Clip& clip, int firstVertex) {
    const SDL_Vertex* written = asideVertices_.items.data();
    const int* triangles = asideIndices_.items.data();
    std::vector<SDL_Vertex> polygon, work;
    for (size_t i = 0; i + 2 < asideIndices_.size; i += 3) {
        polygon = {written[triangles[i]], written[triangles[i + 1]], written[triangles[i + 2]]};
        for (const auto& quad : clip.quads) {
            // Twice the signed area of the quad. Its sign gives the winding, which a mirroring
            // view can reverse; without it the cut could keep the outside.
            float area = 0;
            for (int k = 0; k < 4; ++k) {
                const Vec2 &a = quad[k], &b = quad[(k + 1) % 4];
                area += a.x * b.y - b.x * a.y;
            }
            float orientation = area >= 0 ? 1.f : -1.f;
            // Stops as soon as fewer than three points are left, since nothing of the triangle is
            // visible then.
            for (int k = 0; k < 4 && polygon.size() >= 3; ++k) clipByEdge(polygon, quad[k], quad[(k + 1) % 4], orientation, work);
        }
        if (polygon.size() < 3) continue;
        const int n = static_cast<int>(polygon.size());
        const int base = static_cast<int>(vertices_.size) - firstVertex;
        SDL_Vertex* v = vertices_.room(size_t(n));
        std::copy(polygon.begin(), polygon.end(), v);
        vertices_.setEnd(v + n);
        // The cut polygon is convex, so a fan from its first point fills it: n points make n - 2
        // triangles, so 5 points need 9 indices.
        int* index = indices_.room(size_t(3 * (n - 2)));
        for (int k = 1; k + 1 < n; ++k) {
            *index++ = base;
            *index++ = base + k;
            *index++ = base + k + 1;
        }
        indices_.setEnd(index);
    }
}

namespace {

// Whether the quad shows its part of the texture at another size than the texture holds it.
bool scalesTexture(SDL_Texture* texture, const Vec2 (&pixels)[4], const Vec2 uvs[4]) {
    int w = 0, h = 0;
    // A texture that cannot be queried counts as unscaled and takes the plain two-triangle path.
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return false;
    auto shown = [&](int from, int to) { return (pixels[to] - pixels[from]).length(); };
    auto held = [&](int from, int to) {
        Vec2 d = uvs[to] - uvs[from];
        return Vec2{d.x * float(w), d.y * float(h)}.length();
    };
    // Compares side lengths, so a quad that is only rotated is not scaled. A uv width of 0.25 on a
    // 256 pixel texture holds 64 pixels: shown at 64.3 it is unscaled, at 65 it is scaled.
    return std::abs(shown(1, 2) - held(1, 2)) > 0.5f || std::abs(shown(0, 1) - held(0, 1)) > 0.5f;
}

} // namespace

void DrawList::writeQuad(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], const SDL_Color colors[4]) {
    Vec2 pixels[4];
    // The view is applied here because a MeshWriter takes output pixels and does not map them
    // itself.
    for (int i = 0; i < 4; ++i) pixels[i] = view_.apply(corners[i]);
    // SDL 2.26's software renderer turns two textured triangles that make a rectangle into a scaled
    // blit, and that blit reads out of bounds for many sizes (a crash: 1024 px shown at 800, 480 x
    // 270 at 1920 x 1080): a scaled picture is drawn as four triangles about each cell's centre,
    // which the renderer cannot take for a rectangle. Its triangles also read past their texture
    // once they span several hundred pixels (a crash: the laptop's 1920 x 1080 frame in a 2340 wide
    // window), so a large scaled picture goes as a grid of cells at most 256 pixels on a side.
    // Unscaled quads (glyphs) keep the fast copy.
    if (texture && scalesTexture(texture, pixels, uvs)) {
        const Rect extent = bounds(pixels);
        // A 1920 x 1080 picture gives ceil(7.5) = 8 columns and ceil(4.2) = 5 rows, so cells of
        // 240 x 216. At least one of each keeps the divisions below valid for a quad without
        // extent.
        const int columns = std::max(1, int(std::ceil(extent.w / kLargestScaledCell)));
        const int rows = std::max(1, int(std::ceil(extent.h / kLargestScaledCell)));
        // Corners run bottom-left, top-left, top-right, bottom-right: s across (0 -> 3), t up (0 -> 1).
        auto at = [](const Vec2* v, float s, float t) {
            const Vec2 bottom = v[0] + (v[3] - v[0]) * s, top = v[1] + (v[2] - v[1]) * s;
            return bottom + (top - bottom) * t;
        };
        auto colorAt = [&](float s, float t) {
            // The channels are read as int so that a falling colour gives a negative difference
            // instead of wrapping round.
            auto channel = [&](auto get) {
                const float bottom = float(get(colors[0])) + float(get(colors[3]) - get(colors[0])) * s;
                const float top = float(get(colors[1])) + float(get(colors[2]) - get(colors[1])) * s;
                return Uint8(std::lround(bottom + (top - bottom) * t));
            };
            return SDL_Color{channel([](const SDL_Color& c) { return int(c.r); }), channel([](const SDL_Color& c) { return int(c.g); }),
                             channel([](const SDL_Color& c) { return int(c.b); }), channel([](const SDL_Color& c) { return int(c.a); })};
        };
        const int cells = columns * rows;
        // Each cell takes exactly 5 vertices and 4 triangles of 3 indices; 8 x 5 cells need 200
        // vertices and 480 indices. The limits must follow if the cell's shape changes.
        writeMesh(texture, cells * 5, cells * 12, FlatTriangles::Possible, [&](MeshWriter& mesh) {
            int first = 0;
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < columns; ++c) {
                    // A cell's s1 and its right neighbour's s0 come from the same division, so
                    // their shared edge matches to the bit and no seam opens. The same holds for t
                    // between rows.
                    const float s0 = float(c) / float(columns), s1 = float(c + 1) / float(columns);
                    const float t0 = float(r) / float(rows), t1 = float(r + 1) / float(rows);
                    const float s[5] = {s0, s0, s1, s1, (s0 + s1) / 2}, t[5] = {t0, t1, t1, t0, (t0 + t1) / 2};
                    for (int k = 0; k < 5; ++k) mesh.vertex(at(pixels, s[k], t[k]), colorAt(s[k], t[k]), at(uvs, s[k], t[k]));
                    // Corners 0 to 3 go round the cell and vertex 4 is its centre, so each
                    // triangle joins one side to the centre.
                    for (int k = 0; k < 4; ++k) mesh.triangle(first + k, first + (k + 1) % 4, first + 4);
                    first += 5;
                }
            }
        });
        return;
    }
    writeMesh(texture, 4, 6, FlatTriangles::Possible, [&](MeshWriter& mesh) {
        for (int i = 0; i < 4; ++i) mesh.vertex(pixels[i], colors[i], uvs[i]);
        mesh.triangle(0, 1, 2);
        mesh.triangle(0, 2, 3);
    });
}

void DrawList::addQuad(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], const Color colors[4]) {
    const SDL_Color bytes[4] = {toSdlColor(colors[0]), toSdlColor(colors[1]), toSdlColor(colors[2]),
                                toSdlColor(colors[3])};
    writeQuad(texture, corners, uvs, bytes);
}

void DrawList::addQuad(SDL_Texture* texture, const Vec2 corners[4], const Rect& uv, const Color& color) {
    // corners run bottom-left, top-left, top-right, bottom-right; v grows downwards in the texture.
    const Vec2 uvs[4] = {{uv.x, uv.y + uv.h}, {uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}};
    const SDL_Color c = toSdlColor(color);
    const SDL_Color colors[4] = {c, c, c, c};
    writeQuad(texture, corners, uvs, colors);
}

void DrawList::addRect(const Affine& world, const Rect& rect, const Color& color, SDL_Texture* texture,
                       const Rect& uv) {
    // The rectangle has y up, so rect.y is its bottom edge and the corners come out in the order
    // the uv mapping of addQuad expects. `world` leads to window pixels; the view follows in
    // writeQuad.
    const Vec2 corners[4] = {world.apply({rect.x, rect.y}), world.apply({rect.x, rect.y + rect.h}),
                             world.apply({rect.x + rect.w, rect.y + rect.h}), world.apply({rect.x + rect.w, rect.y})};
    addQuad(texture, corners, uv, color);
}

void DrawList::pushClip(const Vec2 corners[4]) {
    Vec2 mapped[4];
    for (int i = 0; i < 4; ++i) mapped[i] = view_.apply(corners[i]);
    // Each entry holds the whole intersection so far, so only the top one is ever consulted and a
    // pop restores the former state by itself. A rotated quad also narrows the rectangle to its
    // bounds, which lets the renderer and clippedAway discard much of what lies outside.
    Clip clip = clips_.empty() ? Clip{bounds(mapped), {}} : clips_.back();
    if (!clips_.empty()) clip.rect = clip.rect.intersect(bounds(mapped));
    if (!axisAligned(mapped)) clip.quads.push_back({mapped[0], mapped[1], mapped[2], mapped[3]});
    clips_.push_back(std::move(clip));
}

void DrawList::popClip() {
    // A pop without a matching push does nothing.
    if (!clips_.empty()) clips_.pop_back();
}

bool DrawList::clippedAway() const {
    const Clip* clip = currentClip();
    if (!clip) return false;
    // Tested after rounding, as the renderer will see it: a clip from x = 10.0 to 10.4 has no
    // pixels and counts as empty. Rotated clips count only through their bounds, so false does not
    // promise that something shows.
    SDL_Rect r = pixelRect(clip->rect);
    return r.w <= 0 || r.h <= 0;
}

bool DrawList::culled(const Vec2 corners[4]) const {
    constexpr float kMargin = 2;
    const Clip* clip = currentClip();
    if (!clip && !outputArea_) return false;
    Vec2 mapped[4];
    for (int i = 0; i < 4; ++i) mapped[i] = view_.apply(corners[i]);
    Rect box = bounds(mapped);
    // Grown on each side to stay clear of edge fades. A shape ending at x = 98 reaches 100, so a
    // clip starting at 101 culls it and one starting at 99 does not.
    box = {box.x - kMargin, box.y - kMargin, box.w + 2 * kMargin, box.h + 2 * kMargin};
    Rect seen = clip ? clip->rect : *outputArea_;
    if (clip && outputArea_) seen = seen.intersect(*outputArea_);
    Rect shown = box.intersect(seen);
    return shown.w <= 0 || shown.h <= 0;
}

void DrawList::addHook(SubmitHook& hook, bool hidesBehind) {
    if (clippedAway()) return;
    const Clip* clip = currentClip();
    // Records the current sizes although it holds no triangles, because vertexEnd takes a batch's
    // end from the start of the next one.
    batches_.push_back({nullptr, clip != nullptr, clip ? pixelRect(clip->rect) : SDL_Rect{},
                        static_cast<int>(vertices_.size), static_cast<int>(indices_.size), 0, &hook, hidesBehind});
    sealed_ = false;
}

size_t DrawList::openSpan(SubmitHook& hook) {
    // Must be checked before addHook, which would add nothing and leave the index below pointing
    // at some other batch. SIZE_MAX fails the range check in closeSpan.
    if (clippedAway()) return SIZE_MAX;
    addHook(hook);
    return batches_.size() - 1;
}

void DrawList::closeSpan(size_t at) {
    if (at >= batches_.size() || !batches_[at].hook || batches_[at].spanClose) return;
    batches_.push_back({nullptr, false, {}, static_cast<int>(vertices_.size), static_cast<int>(indices_.size), 0});
    // The closing batch looks like plain unclipped colour, which batchFor would otherwise add to.
    // Geometry added there would vanish, since submitting skips a span up to and including this
    // batch.
    sealed_ = true;
    const size_t close = batches_.size() - 1;
    batches_[at].spanClose = close;
    // Were one of these left set, firstSeen could start in the middle of the span and the span's
    // own hook would not be replayed.
    for (size_t i = at + 1; i < close; ++i) batches_[i].hidesBehind = false;
}

// Inner hooks run first because the span's hook may draw them through submitMapped, which replays
// what they prepared. For a span 2 to 9 around a span 4 to 6, the hooks run in the order 3, 5, 4,
// 7, 8, 2, as far as those batches are hooks.
void DrawList::runSpan(SDL_Renderer* renderer, size_t at) const {
    const size_t close = batches_[at].spanClose;
    for (size_t i = at + 1; i < close; ++i) {
        const Batch& b = batches_[i];
        if (!b.hook) continue;
        if (b.spanClose) {
            runSpan(renderer, i);
            // Lands on the closing batch, and the loop's increment then steps past it.
            i = b.spanClose;
        } else {
            b.hook->run(renderer, *this, i);
        }
    }
    batches_[at].hook->run(renderer, *this, at);
}

size_t DrawList::firstSeen(size_t endBatch) const {
    // Searches backwards so that the last hiding hook wins; its own batch is included in what gets
    // drawn.
    for (size_t i = std::min(endBatch, batches_.size()); i-- > 0;) {
        if (batches_[i].hidesBehind) return i;
    }
    return 0;
}

int DrawList::vertexEnd(size_t batch) const {
    return batch + 1 < batches_.size() ? batches_[batch + 1].firstVertex : static_cast<int>(vertices_.size);
}

void DrawList::submit(SDL_Renderer* renderer) const {
    const size_t start = firstSeen(batches_.size());
    // Hooks hidden behind a later one still prepare: that one's capture shows what they draw.
    auto run = [&](size_t i) {
        // A span never closed has spanClose 0 and is treated like an ordinary hook.
        if (batches_[i].spanClose) runSpan(renderer, i);
        else batches_[i].hook->run(renderer, *this, i);
    };
    // Only runs, never replays, the hooks before the first visible batch.
    for (size_t i = 0; i < start; ++i) {
        if (!batches_[i].hook) continue;
        run(i);
        if (batches_[i].spanClose) i = batches_[i].spanClose;
    }
    for (size_t i = start; i < batches_.size(); ++i) {
        const Batch& b = batches_[i];
        if (b.hook) run(i);
        else if (b.indexCount == 0) continue;
        // Set after `run`, which may leave another clip behind, and before `replay`, which draws
        // under it.
        SDL_RenderSetClipRect(renderer, b.clipped ? &b.clip : nullptr);
        if (b.hook) {
            b.hook->replay(renderer, {});
            // The replay stands for everything in the span, so its batches are not drawn a second
            // time.
            if (b.spanClose) i = b.spanClose;
            continue;
        }
        SDL_RenderGeometry(renderer, b.texture, vertices_.items.data() + b.firstVertex, vertexEnd(i) - b.firstVertex,
                           indices_.items.data() + b.firstIndex, b.indexCount);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

void DrawList::submitMapped(SDL_Renderer* renderer, size_t endBatch, const Affine& map,
                            std::vector<SDL_Vertex>& scratch) const {
    endBatch = std::min(endBatch, batches_.size());
    size_t first = firstSeen(endBatch);
    // Only happens for an end of 0, and keeps endBatch - 1 below from wrapping round.
    if (first >= endBatch) return;
    const int vertexBase = batches_[first].firstVertex;
    const int vertexCount = vertexEnd(endBatch - 1) - vertexBase;
    // All vertices from the first visible batch on are mapped in one pass. The caller owns the
    // buffer, so its memory can serve repeated captures.
    scratch.resize(size_t(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        SDL_Vertex v = vertices_.items[size_t(vertexBase + i)];
        Vec2 p = map.apply({v.position.x, v.position.y});
        v.position = {p.x, p.y};
        scratch[size_t(i)] = v;
    }
    for (size_t i = first; i < endBatch; ++i) {
        const Batch& b = batches_[i];
        // A span still open at `endBatch` shows its batches as they are.
        if (b.spanClose && b.spanClose >= endBatch) continue;
        if (!b.hook && b.indexCount == 0) continue;
        SDL_Rect clip{};
        if (b.clipped) {
            // Two opposite corners are enough for a scale and an offset. At half size a clip from
            // x = 10 to 31 maps to 5 and 15.5, which rounds to 5 and 16.
            Vec2 lo = map.apply({float(b.clip.x), float(b.clip.y)});
            Vec2 hi = map.apply({float(b.clip.x + b.clip.w), float(b.clip.y + b.clip.h)});
            clip = pixelRect({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
        }
        SDL_RenderSetClipRect(renderer, b.clipped ? &clip : nullptr);
        if (b.hook) {
            b.hook->replay(renderer, map);
            if (b.spanClose) i = b.spanClose;
            continue;
        }
        // The scratch buffer begins at vertexBase, hence the subtraction. The stored indices fit
        // unchanged because they count from the batch's first vertex.
        SDL_RenderGeometry(renderer, b.texture, scratch.data() + (b.firstVertex - vertexBase),
                           vertexEnd(i) - b.firstVertex, indices_.items.data() + b.firstIndex, b.indexCount);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

} // namespace engine
