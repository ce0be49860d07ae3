#include "engine/text/GlyphAtlas.hpp"

#include "engine/platform/Log.hpp"

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine {
namespace {

constexpr int kWhiteBlock = 4;
constexpr int kPadding = 1;

std::unordered_map<SDL_Renderer*, std::unique_ptr<GlyphAtlas>>& registry() {
    static std::unordered_map<SDL_Renderer*, std::unique_ptr<GlyphAtlas>> atlases;
    return atlases;
}

void growDirty(SDL_Rect& dirty, const SDL_Rect& r) {
    if (dirty.w == 0 || dirty.h == 0) {
        dirty = r;
        return;
    }
    SDL_UnionRect(&dirty, &r, &dirty);
}

} // namespace

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {
    Page& first = addPage();
    auto place = first.packer.insert(kWhiteBlock, kWhiteBlock);
    for (int y = 0; y < kWhiteBlock; ++y)
        for (int x = 0; x < kWhiteBlock; ++x) first.pixels[size_t((place->y + y) * kPageSize + place->x + x)] = 0xFFFFFFFF;
    growDirty(first.dirty, {place->x, place->y, kWhiteBlock, kWhiteBlock});
}

GlyphAtlas::~GlyphAtlas() {
    for (Page& page : pages_)
        if (page.texture) SDL_DestroyTexture(page.texture);
}

GlyphAtlas& GlyphAtlas::of(SDL_Renderer* renderer) {
    auto& atlas = registry()[renderer];
    if (!atlas) atlas = std::make_unique<GlyphAtlas>(renderer, FontLibrary::shared());
    return *atlas;
}

void GlyphAtlas::release(SDL_Renderer* renderer) { registry().erase(renderer); }

GlyphAtlas::Page& GlyphAtlas::addPage() {
    Page& page = pages_.emplace_back();
    page.pixels.assign(size_t(kPageSize) * kPageSize, 0x00FFFFFF);
    return page;
}

Rect GlyphAtlas::whiteUv() const {
    // The centre of the block (placed first, at the origin), so filtering never reaches its edge.
    float c = (kWhiteBlock / 2.f) / kPageSize;
    return {c - 0.25f / kPageSize, c - 0.25f / kPageSize, 0.5f / kPageSize, 0.5f / kPageSize};
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(FontStyle face, int pixelSize, char32_t cp, bool icon) {
    uint64_t key = uint64_t(cp) | (uint64_t(pixelSize) << 21) | (uint64_t(face) << 32) | (uint64_t(icon) << 34);
    auto it = glyphs_.find(key);
    if (it == glyphs_.end()) it = glyphs_.emplace(key, rasterise(face, pixelSize, cp, icon)).first;
    return it->second;
}

GlyphAtlas::Glyph GlyphAtlas::rasterise(FontStyle face, int pixelSize, char32_t cp, bool icon) {
    if (icon) {
        // One em square, standing a little below the baseline like the descent of round letters.
        SDL_Surface* picture = fonts_.icons().rasterise(cp, pixelSize);
        if (!picture) return {};
        Glyph g = store(picture, 0, 0.85f * float(pixelSize));
        SDL_FreeSurface(picture);
        return g;
    }
    TTF_Font* font = fonts_.ttf(face, pixelSize);
    if (!font || cp == ' ' || cp == 0xA0) return {};
    int minx = 0;
    TTF_GlyphMetrics32(font, cp, &minx, nullptr, nullptr, nullptr, nullptr);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    if (!rendered) return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return {};
    // The picture's row 0 is the font's ascent above the baseline; a negative left bearing widens it.
    Glyph g = store(argb, float(std::min(0, minx)), float(TTF_FontAscent(font)));
    SDL_FreeSurface(argb);
    return g;
}

GlyphAtlas::Glyph GlyphAtlas::store(SDL_Surface* surface, float left, float top) {
    // Only the rows and columns that have ink go into the page.
    auto alphaAt = [&](int x, int y) {
        auto* row = static_cast<const uint32_t*>(surface->pixels) + y * (surface->pitch / 4);
        return row[x] >> 24;
    };
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::optional<SkylinePacker::Place> place;
    size_t pageIndex = 0;
    while (pageIndex < pages_.size() && !(place = pages_[pageIndex].packer.insert(w + kPadding, h + kPadding))) ++pageIndex;
    if (!place && pages_.size() < kMaxPages) place = addPage().packer.insert(w + kPadding, h + kPadding);
    if (!place) {
        if (!fullReported_) Log::error("GlyphAtlas: all pages are full, some glyphs are not drawn");
        fullReported_ = true;
        return {};
    }
    Page& page = pages_[pageIndex];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* row = static_cast<const uint32_t*>(surface->pixels) + (y0 + y) * (surface->pitch / 4);
            // White, the coverage in alpha: tinting then gives the run's colour exactly.
            page.pixels[size_t((place->y + y) * kPageSize + place->x + x)] = (row[x0 + x] & 0xFF000000) | 0x00FFFFFF;
        }
    growDirty(page.dirty, {place->x, place->y, w, h});
    Glyph g;
    g.page = int(pageIndex);
    g.uv = {float(place->x) / kPageSize, float(place->y) / kPageSize, float(w) / kPageSize, float(h) / kPageSize};
    g.left = left + float(x0);
    g.top = top - float(y0);
    g.width = float(w);
    g.height = float(h);
    return g;
}

void GlyphAtlas::upload() {
    for (Page& page : pages_) {
        if (!page.texture) {
            page.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
            if (!page.texture) {
                Log::errorf("GlyphAtlas: cannot create a page texture: ", SDL_GetError());
                continue;
            }
            SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
            page.dirty = {0, 0, kPageSize, kPageSize};
        }
        if (page.dirty.w == 0 || page.dirty.h == 0) continue;
        const SDL_Rect& d = page.dirty;
        SDL_UpdateTexture(page.texture, &d, page.pixels.data() + size_t(d.y) * kPageSize + d.x, kPageSize * 4);
        page.dirty = {0, 0, 0, 0};
    }
}

SDL_Texture* GlyphAtlas::texture(int page) {
    return page >= 0 && size_t(page) < pages_.size() ? pages_[size_t(page)].texture : nullptr;
}

} // namespace engine
