/*
 * Checks how glyph pictures are packed into pages, kept, and replaced when space runs out. The
 * packer is tried alone with random rectangles, then the atlas with single glyphs, then a whole
 * text stage that is resized frame by frame. That last test compares its final picture with one
 * from a new stage of the same size, so a page refilled with wrong letters would show.
 */
#include "TextFixture.hpp"

#include "engine/platform/Log.hpp"
#include "engine/text/SkylinePacker.hpp"

#include <cstring>
#include <random>

using namespace engine;
using namespace engine::testing;

TEST(SkylinePacker, PlacesWithoutOverlapUntilFull) {
    SkylinePacker packer(256, 256);
    // A fixed seed gives the same sizes on every run. They are 4 to 43 a side, and 2000 of them
    // have many times the area of the packer, so it is sure to fill up.
    std::mt19937 random(7);
    std::vector<SDL_Rect> placed;
    int area = 0;
    for (int i = 0; i < 2000; ++i) {
        int w = 4 + int(random() % 40), h = 4 + int(random() % 40);
        auto p = packer.insert(w, h);
        // A refusal does not end the run, because a smaller rectangle may still fit later.
        if (!p) continue;
        SDL_Rect r{p->x, p->y, w, h};
        ASSERT_GE(r.x, 0);
        ASSERT_GE(r.y, 0);
        ASSERT_LE(r.x + w, 256);
        ASSERT_LE(r.y + h, 256);
        for (const SDL_Rect& other : placed) ASSERT_FALSE(SDL_HasIntersection(&r, &other)) << i;
        placed.push_back(r);
        area += w * h;
    }
    EXPECT_GT(area, 256 * 256 * 7 / 10); // the skyline wastes little
    // Wider than the whole area, and of no width: both are refused, not placed.
    EXPECT_FALSE(packer.insert(257, 1));
    EXPECT_FALSE(packer.insert(0, 5));
}

TEST(GlyphAtlas, RasterisesOnceAndAddsPagesWhenFull) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32));
    SdlPtr<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    GlyphAtlas atlas(renderer.get(), testFonts());
    const GlyphAtlas::Glyph& a = atlas.glyph(FontStyle::Regular, 40, 'A', false);
    // The same address means the stored entry was found and nothing was drawn again. The reference
    // is read once more after other glyphs are added, so entries must not move.
    EXPECT_EQ(&a, &atlas.glyph(FontStyle::Regular, 40, 'A', false));
    EXPECT_EQ(a.page, 0);
    EXPECT_GT(a.width, 10);
    EXPECT_GT(a.top, 20); // a capital stands well above the baseline
    EXPECT_EQ(atlas.glyph(FontStyle::Regular, 40, ' ', false).page, -1);
    EXPECT_NE(atlas.glyph(FontStyle::Bold, 40, 'A', false).uv, a.uv);
    const GlyphAtlas::Glyph& icon = atlas.glyph(FontStyle::Regular, 40, 0xE917, true);
    EXPECT_GE(icon.page, 0);
    EXPECT_LE(icon.width, 40);

    // Big letters fill the first page and go on to a second.
    for (char32_t cp = 'A'; cp <= 'Z' && atlas.pageCount() < 2; ++cp)
        for (int size = 300; size <= 512 && atlas.pageCount() < 2; size += 53) atlas.glyph(FontStyle::Regular, size, cp, false);
    EXPECT_EQ(atlas.pageCount(), 2u);
    // The pages are uploaded before their textures are asked for. An index past the last page
    // gives null.
    atlas.upload();
    EXPECT_NE(atlas.texture(0), nullptr);
    EXPECT_NE(atlas.texture(1), nullptr);
    EXPECT_EQ(atlas.texture(2), nullptr);
}

namespace {
// Six labels whose letters are all ink, one quad each.
const char* const kLabels[] = {"ABCDEF", "GHIJKL", "MNOPQR", "STUVWX", "abcdef", "ghijkl"};

// Two columns and three rows of 900 by 300 cells; label 3, for example, goes to (900, 300).
void placeLabels(TextStage& stage) {
    for (int i = 0; i < 6; ++i) stage.place(kLabels[i], float(i % 2) * 900, float(i / 2) * 300, 900, 300, 200);
}
} // namespace

TEST(GlyphAtlas, ALongResizeNeverLosesText) {
    // Each frame of the drag needs every letter at a new size: far more than all pages over the
    // sweep, about one page a frame.
    TextStage stage(1920, 1080);
    stage.renderer.rasteriseOnDemand = true;
    placeLabels(stage);
    std::vector<std::string> errors;
    auto previous = Log::setSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    Vec2 size;
    // 41 frames, from 1920 to 2400 in steps of 12, with the height following in the same
    // proportion.
    for (int width = 1920; width <= 2400; width += 12) {
        size = {float(width), float(width) * 1080 / 1920};
        stage.scene.setViewport(size);
        stage.draw();
        // Six labels of six letters, two triangles to a letter: 72. A letter left out for lack of
        // space would lower the count.
        ASSERT_EQ(stage.renderer.drawList().triangleCount(), 6u * 6 * 2) << "every letter drawn at width " << width;
    }
    Log::setSink(previous);
    // The message is built only when the check fails, so front is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    GlyphAtlas& atlas = GlyphAtlas::of(stage.sdl.get());
    // Without an eviction the sweep would not have tried the reuse of pages, and the comparison
    // below would prove little.
    EXPECT_GT(atlas.pageEvictions(), 0);
    EXPECT_LE(atlas.pageCount(), size_t(GlyphAtlas::kMaxPages));

    // The pages refilled hold the right letters: the last frame matches a fresh atlas's.
    TextStage fresh(1920, 1080);
    fresh.renderer.rasteriseOnDemand = true;
    placeLabels(fresh);
    fresh.scene.setViewport(size);
    fresh.draw();
    SurfacePtr swept = stage.renderer.readPixels(), expected = fresh.renderer.readPixels();
    ASSERT_TRUE(swept && expected);
    // The fresh atlas must not have evicted a page itself, or it would be no reference for the
    // swept one.
    EXPECT_EQ(GlyphAtlas::of(fresh.sdl.get()).pageEvictions(), 0);
    int differing = 0;
    // Counts rows, not pixels. Each surface is stepped by its own pitch and only the width's bytes
    // are compared, since padding at a row's end may differ.
    for (int y = 0; y < expected->h; ++y)
        differing += std::memcmp(static_cast<const Uint8*>(swept->pixels) + y * swept->pitch,
                                 static_cast<const Uint8*>(expected->pixels) + y * expected->pitch, size_t(expected->w) * 4) != 0;
    EXPECT_EQ(differing, 0) << "rows that differ";
    // Two blank pictures would match as well, so the reference must hold a good amount of ink.
    EXPECT_GT(fresh.inkIn(0, 0, 1920, 1080), 100000) << "there is text to compare";
}
