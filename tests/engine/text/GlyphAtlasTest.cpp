#include "TextFixture.hpp"

#include "engine/text/SkylinePacker.hpp"

#include <random>

using namespace engine;
using namespace engine::testing;

TEST(SkylinePacker, PlacesWithoutOverlapUntilFull) {
    SkylinePacker packer(256, 256);
    std::mt19937 random(7);
    std::vector<SDL_Rect> placed;
    int area = 0;
    for (int i = 0; i < 2000; ++i) {
        int w = 4 + int(random() % 40), h = 4 + int(random() % 40);
        auto p = packer.insert(w, h);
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
    EXPECT_FALSE(packer.insert(257, 1));
    EXPECT_FALSE(packer.insert(0, 5));
}

TEST(GlyphAtlas, RasterisesOnceAndAddsPagesWhenFull) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32));
    SdlPtr<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    GlyphAtlas atlas(renderer.get(), testFonts());
    const GlyphAtlas::Glyph& a = atlas.glyph(FontStyle::Regular, 40, 'A', false);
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
    atlas.upload();
    EXPECT_NE(atlas.texture(0), nullptr);
    EXPECT_NE(atlas.texture(1), nullptr);
    EXPECT_EQ(atlas.texture(2), nullptr);
}
