#pragma once
// Glyph pictures for one renderer: each glyph rasterised once per face and pixel size (white, tinted
// when drawn) into 1024 x 1024 pages packed along a skyline; a page is added when the others are
// full. With all pages full, the page used longest ago is emptied and filled anew: a window dragged
// through many sizes leaves glyphs of sizes no longer drawn, and those must give way. Only glyphs
// drawn in the current frame (`beginFrame`) are safe; a frame needing more than every page loses
// some, logged. Pages keep a copy in memory and upload only the rectangle that changed since the
// last upload. Page 0 also holds a white block for underlines and strikes.
//
// Each SDL renderer has one atlas, made on first use (`of`) with the shared font library; whoever
// destroys the renderer first lets go of its atlas (`release`; the engine's Renderer does).
#include "engine/math/Math.hpp"
#include "engine/text/FontLibrary.hpp"
#include "engine/text/SkylinePacker.hpp"

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 16;

    struct Glyph {
        int page = -1;      // -1: nothing to draw (a space, a missing picture)
        Rect uv;            // 0..1 over the page, v down
        float left = 0;     // from the pen to the picture's left edge, pixels
        float top = 0;      // from the baseline up to the picture's top edge
        float width = 0, height = 0;
    };

    GlyphAtlas(SDL_Renderer* renderer, FontLibrary& fonts);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    static GlyphAtlas& of(SDL_Renderer* renderer);
    // The renderer's atlas if it has one.
    static GlyphAtlas* find(SDL_Renderer* renderer);
    static void release(SDL_Renderer* renderer);

    // A new frame: what is drawn from now on is what must stay.
    void beginFrame() { ++frame_; }
    // The glyph of `cp` in `face` at `pixelSize`, rasterised on first use.
    const Glyph& glyph(FontStyle face, int pixelSize, char32_t cp, bool icon);
    // A texel of the white block, as a uv rectangle on page 0.
    Rect whiteUv();
    // Pages (bit i: page i) drawn from again this frame by a mesh kept from an earlier one.
    void markUsed(uint32_t pages);
    // Changes whenever glyphs lose their place (a page was emptied), in any atlas: a mesh kept
    // with an older value must be built again.
    uint64_t epoch() const { return epoch_; }
    // How many pages were emptied to make room.
    int pageEvictions() const { return pageEvictions_; }

    // Uploads what changed; textures are valid until the next call that adds glyphs.
    void upload();
    SDL_Texture* texture(int page);
    size_t pageCount() const { return pages_.size(); }
    FontLibrary& fonts() { return fonts_; }

private:
    struct Page {
        std::vector<uint32_t> pixels; // ARGB8888
        SkylinePacker packer{kPageSize, kPageSize};
        SDL_Texture* texture = nullptr;
        SDL_Rect dirty{0, 0, 0, 0};
        uint64_t lastUsed = 0; // frame
    };
    // Rasterises and stores; false when there is no room even after emptying a page.
    bool rasterise(FontStyle face, int pixelSize, char32_t cp, bool icon, Glyph& out);
    // Copies the visible part of `surface` into a page; `left`/`top` place its top-left corner.
    bool store(SDL_Surface* surface, float left, float top, Glyph& out);
    Page& addPage();
    // Clears a page and puts the white block back on page 0.
    void resetPage(size_t index);
    // Empties the page used longest ago unless every page is used this frame; its index or -1.
    int evictPage();

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::vector<Page> pages_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    uint64_t frame_ = 0;
    uint64_t epoch_;
    int pageEvictions_ = 0;
    bool fullReported_ = false;
};

} // namespace engine
