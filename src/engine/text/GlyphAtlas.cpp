/*
 * Draws glyphs and icons once as white pictures, packs them into pages of pixels in memory and
 * copies the changed parts to SDL textures. A lookup finds a remembered glyph or rasterises, trims
 * and stores it, taking a page with room, a new page or the page unused the longest. Pages used in
 * the current frame are not emptied, because what is about to be drawn may point into them.
 * Emptying a page changes the epoch, so that holders of old texture coordinates can tell they are
 * stale. Upload has to run after the lookups and before drawing, or the textures lack the new
 * pixels.
 */
#include "engine/text/GlyphAtlas.hpp"

#include "engine/platform/Log.hpp"

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine {
namespace {

constexpr int kWhiteBlock = 4;
// An empty column and row after each glyph keep filtering from picking up its neighbour.
constexpr int kPadding = 1;

std::unordered_map<SDL_Renderer*, std::unique_ptr<GlyphAtlas>>& registry() {
    static std::unordered_map<SDL_Renderer*, std::unique_ptr<GlyphAtlas>> atlases;
    return atlases;
}

// Epochs unique across atlases, so that a mesh kept for a freed atlas never matches a new one.
uint64_t nextEpoch() {
    static uint64_t last = 0;
    return ++last;
}

void growDirty(SDL_Rect& dirty, const SDL_Rect& r) {
    // An empty rect means nothing waits for upload; otherwise the union may take in unchanged
    // pixels between two glyphs, which are then copied again.
    if (dirty.w == 0 || dirty.h == 0) {
        dirty = r;
        return;
    }
    SDL_UnionRect(&dirty, &r, &dirty);
}

} // namespace

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts), epoch_(nextEpoch()) {
    addPage();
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

GlyphAtlas* GlyphAtlas::find(SDL_Renderer* renderer) {
    auto it = registry().find(renderer);
    return it == registry().end() ? nullptr : it->second.get();
}

// Call it before SDL destroys the renderer, as the atlas destroys textures that belong to it.
void GlyphAtlas::release(SDL_Renderer* renderer) { registry().erase(renderer); }

GlyphAtlas::Page& GlyphAtlas::addPage() {
    pages_.emplace_back();
    resetPage(pages_.size() - 1);
    return pages_.back();
}

void GlyphAtlas::resetPage(size_t index) {
    Page& page = pages_[index];
    // Transparent but white, so that filtering at a glyph's edge blends in no dark colour.
    page.pixels.assign(size_t(kPageSize) * kPageSize, 0x00FFFFFF);
    page.packer = SkylinePacker(kPageSize, kPageSize);
    // The texture of a reused page still holds the old glyphs, so the whole page goes up again.
    page.dirty = {0, 0, kPageSize, kPageSize};
    page.lastUsed = frame_;
    if (index != 0) return;
    auto place = page.packer.insert(kWhiteBlock, kWhiteBlock);
    for (int y = 0; y < kWhiteBlock; ++y)
        for (int x = 0; x < kWhiteBlock; ++x) page.pixels[size_t((place->y + y) * kPageSize + place->x + x)] = 0xFFFFFFFF;
}

int GlyphAtlas::evictPage() {
    auto oldest = std::min_element(pages_.begin(), pages_.end(),
                                   [](const Page& a, const Page& b) { return a.lastUsed < b.lastUsed; });
    // If the oldest page was used this frame, so were all the others, and nothing can be emptied.
    if (oldest->lastUsed == frame_) return -1;
    int index = int(oldest - pages_.begin());
    std::erase_if(glyphs_, [index](const auto& entry) { return entry.second.page == index; });
    resetPage(size_t(index));
    epoch_ = nextEpoch();
    ++pageEvictions_;
    return index;
}

// Bit i stands for page i: 5 marks pages 0 and 2.
void GlyphAtlas::markUsed(uint32_t pages) {
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages & (1u << i)) pages_[i].lastUsed = frame_;
}

Rect GlyphAtlas::whiteUv() {
    pages_[0].lastUsed = frame_;
    // The centre of the block (placed first, at the origin), so filtering never reaches its edge.
    float c = (kWhiteBlock / 2.f) / kPageSize;
    // Half a pixel around the block's centre: pixels 1.75 to 2.25 of the page.
    return {c - 0.25f / kPageSize, c - 0.25f / kPageSize, 0.5f / kPageSize, 0.5f / kPageSize};
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(FontStyle face, int pixelSize, char32_t cp, bool icon) {
    // The code point takes bits 0 to 20, the size 21 to 31, the style 32 and 33, the icon flag 34,
    // so a size has to stay below 2048 to keep out of the style's bits.
    uint64_t key = uint64_t(cp) | (uint64_t(pixelSize) << 21) | (uint64_t(face) << 32) | (uint64_t(icon) << 34);
    auto it = glyphs_.find(key);
    if (it == glyphs_.end()) {
        Glyph g;
        // Not remembered when there was no room: the next frame may have some.
        if (!rasterise(face, pixelSize, cp, icon, g)) {
            static const Glyph dropped;
            return dropped;
        }
        it = glyphs_.emplace(key, g).first;
    }
    if (it->second.page >= 0) pages_[size_t(it->second.page)].lastUsed = frame_;
    return it->second;
}

// False means there was no room and a later call may succeed; a glyph with nothing to draw returns
// true, so its blank entry is remembered.
bool GlyphAtlas::rasterise(FontStyle face, int pixelSize, char32_t cp, bool icon, Glyph& out) {
    if (icon) {
        // One em square, standing a little below the baseline like the descent of round letters.
        SDL_Surface* picture = fonts_.icons().rasterise(cp, pixelSize);
        if (!picture) return true;
        // At 20 pixels the top lies 17 above the baseline, leaving 3 below.
        bool stored = store(picture, 0, 0.85f * float(pixelSize), out);
        SDL_FreeSurface(picture);
        return stored;
    }
    TTF_Font* font = fonts_.ttf(face, pixelSize);
    if (!font || cp == ' ' || cp == 0xA0) return true;
    int minx = 0;
    TTF_GlyphMetrics32(font, cp, &minx, nullptr, nullptr, nullptr, nullptr);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    if (!rendered) return true;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return true;
    // The picture's row 0 is the font's ascent above the baseline; a negative left bearing widens it.
    bool stored = store(argb, float(std::min(0, minx)), float(TTF_FontAscent(font)), out);
    SDL_FreeSurface(argb);
    return stored;
}

bool GlyphAtlas::store(SDL_Surface* surface, float left, float top, Glyph& out) {
    // Only the rows and columns that have ink go into the page.
    auto alphaAt = [&](int x, int y) {
        auto* row = static_cast<const uint32_t*>(surface->pixels) + y * (surface->pitch / 4);
        return row[x] >> 24;
    };
    // Bounds start inside out, so x1 stays -1 when no pixel has ink.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return true;
    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::optional<SkylinePacker::Place> place;
    size_t pageIndex = 0;
    while (pageIndex < pages_.size() && !(place = pages_[pageIndex].packer.insert(w + kPadding, h + kPadding))) ++pageIndex;
    // The search ended at the old page count, which is the index of the page added here.
    if (!place && pages_.size() < kMaxPages) place = addPage().packer.insert(w + kPadding, h + kPadding);
    if (!place) {
        int emptied = evictPage();
        if (emptied >= 0) {
            pageIndex = size_t(emptied);
            // Fails even on an emptied page when the glyph is larger than the page.
            place = pages_[pageIndex].packer.insert(w + kPadding, h + kPadding);
        }
    }
    if (!place) {
        if (!fullReported_) Log::error("GlyphAtlas: all pages are full of this frame's glyphs, some are not drawn");
        fullReported_ = true;
        return false;
    }
    Page& page = pages_[pageIndex];
    page.lastUsed = frame_;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* row = static_cast<const uint32_t*>(surface->pixels) + (y0 + y) * (surface->pitch / 4);
            // White, the coverage in alpha: tinting then gives the run's colour exactly.
            page.pixels[size_t((place->y + y) * kPageSize + place->x + x)] = (row[x0 + x] & 0xFF000000) | 0x00FFFFFF;
        }
    growDirty(page.dirty, {place->x, place->y, w, h});
    out.page = int(pageIndex);
    out.uv = {float(place->x) / kPageSize, float(place->y) / kPageSize, float(w) / kPageSize, float(h) / kPageSize};
    out.left = left + float(x0);
    // Trimming moves the top edge down: an ascent of 19 with 5 empty rows leaves 14 above the
    // baseline.
    out.top = top - float(y0);
    out.width = float(w);
    out.height = float(h);
    return true;
}

void GlyphAtlas::upload() {
    for (Page& page : pages_) {
        if (!page.texture) {
            page.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
            if (!page.texture) {
                Log::errorf("GlyphAtlas: cannot create a page texture: ", SDL_GetError());
                // The page stays dirty and is tried again at the next upload.
                continue;
            }
            SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
            page.dirty = {0, 0, kPageSize, kPageSize};
        }
        if (page.dirty.w == 0 || page.dirty.h == 0) continue;
        const SDL_Rect& d = page.dirty;
        // Starts at the first dirty pixel and steps by whole page rows, four bytes a pixel.
        SDL_UpdateTexture(page.texture, &d, page.pixels.data() + size_t(d.y) * kPageSize + d.x, kPageSize * 4);
        page.dirty = {0, 0, 0, 0};
    }
}

SDL_Texture* GlyphAtlas::texture(int page) {
    return page >= 0 && size_t(page) < pages_.size() ? pages_[size_t(page)].texture : nullptr;
}

} // namespace engine
