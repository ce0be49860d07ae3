#include "engine/render/DrawList.hpp"
#include "engine/render/SdlPtr.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Four points of which 0, 2 and 3 lie in a line: triangle (0, 2, 3) is flat, the others are not.
void writeKite(DrawList& list, FlatTriangles flat) {
    const SDL_Color blue = toSdlColor({0, 0, 1, 1});
    list.writeMesh(nullptr, 6, 12, flat, [&](DrawList::MeshWriter& mesh) {
        mesh.vertex({0, 0}, blue);
        mesh.vertex({10, 0}, blue);
        mesh.vertex({10, 10}, blue, {1, 1});
        mesh.vertex({20, 20}, blue);
        mesh.triangle(0, 1, 2);
        mesh.triangle(1, 2, 3);
        mesh.triangle(0, 2, 3);
    });
}

TEST(DrawList, WrittenMeshJoinsTheBatchAndDropsFlatTrianglesUnlessToldItHasNone) {
    struct Case {
        FlatTriangles flat;
        std::vector<int> expected; // indices after the rect's six
    };
    const Case cases[] = {{FlatTriangles::Possible, {4, 5, 6, 5, 6, 7}},
                          {FlatTriangles::None, {4, 5, 6, 5, 6, 7, 4, 6, 7}}};
    for (const auto& c : cases) {
        DrawList list;
        list.addRect({}, {0, 0, 5, 5}, {1, 0, 0, 1});
        writeKite(list, c.flat);

        ASSERT_EQ(list.batches().size(), 1u);
        EXPECT_EQ(list.batches()[0].indexCount, static_cast<int>(6 + c.expected.size()));
        // Room asked for but not used is given back.
        ASSERT_EQ(list.vertices().size(), 8u);
        EXPECT_EQ(std::vector<int>(list.indices().begin() + 6, list.indices().end()), c.expected);
        const SDL_Vertex& v = list.vertices()[6];
        EXPECT_EQ(v.position.x, 10);
        EXPECT_EQ(v.color.b, 255);
        EXPECT_EQ(v.tex_coord.x, 1);
    }
}

// A regression: where two points of a mesh met up to float rounding, the sliver between them and a
// third point was kept and the software renderer drew it as a line (beside a glowing pill button).
TEST(DrawList, SliversThinnerThanAHundredthOfAPixelAreLeftOut) {
    DrawList list;
    const SDL_Color white = toSdlColor({1, 1, 1, 1});
    list.writeMesh(nullptr, 6, 6, FlatTriangles::Possible, [&](DrawList::MeshWriter& mesh) {
        // Two points 0.00001 px apart and one 30 px away: a sliver.
        mesh.vertex({5, 5}, white);
        mesh.vertex({5, 5.00001f}, white);
        mesh.vertex({35, 5}, white);
        mesh.triangle(0, 1, 2);
        // Half a pixel tall: thin, but there.
        mesh.vertex({5, 14}, white);
        mesh.vertex({35, 14}, white);
        mesh.vertex({35, 14.5f}, white);
        mesh.triangle(3, 4, 5);
    });
    ASSERT_EQ(list.batches().size(), 1u);
    ASSERT_EQ(list.batches()[0].indexCount, 3);
    EXPECT_EQ(list.indices()[0], 3); // the half-pixel one stays
}

TEST(DrawList, WrittenMeshIsClippedByARotatedClip) {
    DrawList list;
    list.addRect({}, {0, 0, 5, 5}, {1, 0, 0, 1});
    const Vec2 diamond[4] = {{50, 10}, {90, 50}, {50, 90}, {10, 50}}; // 40 pixels from its centre each way
    list.pushClip(diamond);
    const SDL_Color white = toSdlColor({1, 1, 1, 1});
    list.writeMesh(nullptr, 4, 6, FlatTriangles::None, [&](DrawList::MeshWriter& mesh) {
        for (Vec2 p : {Vec2{0, 0}, Vec2{100, 0}, Vec2{100, 100}, Vec2{0, 100}}) mesh.vertex(p, white);
        mesh.triangle(0, 1, 2);
        mesh.triangle(0, 2, 3);
    });
    list.popClip();

    auto v = list.vertices();
    auto i = list.indices();
    const DrawList::Batch& clipped = list.batches().back();
    ASSERT_EQ(clipped.firstIndex, 6);
    float area = 0;
    for (int k = clipped.firstIndex; k < clipped.firstIndex + clipped.indexCount; k += 3) {
        const SDL_FPoint a = v[clipped.firstVertex + i[k]].position, b = v[clipped.firstVertex + i[k + 1]].position,
                         c = v[clipped.firstVertex + i[k + 2]].position;
        for (SDL_FPoint p : {a, b, c}) EXPECT_LE(std::abs(p.x - 50) + std::abs(p.y - 50), 40.01f);
        area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    EXPECT_NEAR(area, 3200, 1); // the whole diamond
    EXPECT_EQ(v[0].position.x, 0); // what came before stays
    EXPECT_EQ(v.size(), clipped.firstVertex + size_t(i[i.size() - 1]) + 1);
}

} // namespace

namespace {

// A hook that draws the batches before it again into the same output, shifted by `shift`.
struct Replay : SubmitHook {
    float shift = 0;
    int runs = 0;
    std::vector<SDL_Vertex> scratch;
    void run(SDL_Renderer* renderer, const DrawList& list, size_t batch) override {
        ++runs;
        list.submitMapped(renderer, batch, Affine::translate({shift, 0}), scratch);
    }
};

TEST(DrawList, HooksRunInPlaceAndOneThatHidesWhatIsBehindSkipsItOnTheOutputButNotInItsCapture) {
    struct Case {
        bool hidesBehind;
        Uint8 redAtLeft; // the red square where it was added
    };
    for (const Case c : {Case{false, 255}, Case{true, 0}}) {
        SCOPED_TRACE(c.hidesBehind);
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 40, 10, 32, SDL_PIXELFORMAT_RGBA32));
        SdlPtr<SDL_Renderer> sdl(SDL_CreateSoftwareRenderer(surface.get()));
        DrawList list;
        list.addRect({}, {0, 0, 10, 10}, {1, 0, 0, 1});
        Replay hook;
        hook.shift = 20;
        list.addHook(hook, c.hidesBehind);
        list.addRect({}, {30, 0, 10, 10}, {0, 0, 1, 1}); // after the hook: plain colour, its own batch
        ASSERT_EQ(list.batches().size(), 3u);
        list.submit(sdl.get());
        SDL_RenderFlush(sdl.get());
        auto red = [&](int x) { return static_cast<const Uint8*>(surface->pixels)[x * 4]; };
        auto blue = [&](int x) { return static_cast<const Uint8*>(surface->pixels)[x * 4 + 2]; };
        EXPECT_EQ(hook.runs, 1);
        EXPECT_EQ(red(5), c.redAtLeft);
        EXPECT_EQ(red(25), 255); // the capture, shifted, sees it either way
        EXPECT_EQ(blue(35), 255);
    }
}

// A span's batches are drawn by its hook alone (here: the span shifted, with what lies behind),
// after the hooks inside it ran; what follows the span keeps its own batch and place.
TEST(DrawList, ASpanIsDrawnByItsHookAfterTheHooksInsideItRan) {
    struct Recorder : SubmitHook {
        Recorder(std::vector<std::string>& o, std::string n, float s = 0) : order(&o), name(std::move(n)), shift(s) {}
        std::vector<std::string>* order;
        std::string name;
        float shift;
        std::vector<SDL_Vertex> scratch;
        void run(SDL_Renderer* renderer, const DrawList& list, size_t batch) override {
            order->push_back(name);
            if (size_t close = list.batches()[batch].spanClose) {
                list.submitMapped(renderer, close, Affine::translate({shift, 0}), scratch);
            }
        }
    };
    std::vector<std::string> order;
    Recorder span(order, "span", 20), inner(order, "inner");
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 60, 10, 32, SDL_PIXELFORMAT_RGBA32));
    SdlPtr<SDL_Renderer> sdl(SDL_CreateSoftwareRenderer(surface.get()));
    DrawList list;
    list.addRect({}, {0, 0, 10, 10}, {1, 0, 0, 1});
    const size_t at = list.openSpan(span);
    list.addRect({}, {10, 0, 10, 10}, {0, 1, 0, 1});
    list.addHook(inner, true); // its opacity would hide the span's hook: not inside a span
    list.closeSpan(at);
    list.addRect({}, {50, 0, 10, 10}, {0, 0, 1, 1});
    ASSERT_EQ(list.batches().size(), 6u); // red, span, green, inner, close, blue
    EXPECT_EQ(list.batches()[at].spanClose, 4u);
    list.submit(sdl.get());
    SDL_RenderFlush(sdl.get());
    auto channel = [&](int x, int k) { return static_cast<const Uint8*>(surface->pixels)[x * 4 + k]; };
    EXPECT_EQ(order, (std::vector<std::string>{"inner", "span"}));
    EXPECT_EQ(channel(5, 0), 255);  // behind the span, in place
    EXPECT_EQ(channel(15, 1), 0);   // the span's own batch is not drawn in place
    EXPECT_EQ(channel(25, 0), 255); // the hook's copy: behind and span, shifted
    EXPECT_EQ(channel(35, 1), 255);
    EXPECT_EQ(channel(55, 2), 255); // after the span
}

} // namespace

// SDL 2.26's software renderer crashed on scaled pictures drawn as textured rectangles.
TEST(DrawList, ScaledPicturesDrawOnTheSoftwareRendererWithoutCrashing) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32));
    SdlPtr<SDL_Renderer> sdl(SDL_CreateSoftwareRenderer(surface.get()));
    struct Case {
        int width, height; // the texture's
        Rect drawn;        // window pixels
        size_t vertices;   // a scaled picture: a fan about the centre of each cell of at most 256 px
    };
    const Case cases[] = {
        {1024, 1024, {560, 40, 800, 800}, 4 * 4 * 5},
        {480, 270, {0, 0, 1920, 1080}, 8 * 5 * 5},
        {2048, 1152, {0, 0, 1920, 1080}, 8 * 5 * 5},
        {128, 128, {100, 100, 104, 104}, 5},
        {1024, 1024, {560, 40, 1024, 1024}, 4},
    };
    for (const Case& c : cases) {
        TexturePtr texture(
            SDL_CreateTexture(sdl.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, c.width, c.height));
        std::vector<Uint32> mint(size_t(c.width) * size_t(c.height), 0xFF6BE9BE);
        SDL_UpdateTexture(texture.get(), nullptr, mint.data(), c.width * 4);
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear); // as pictures are

        DrawList list;
        list.addRect(Affine{}, c.drawn, {0.8f, 0.8f, 0.8f, 1}, texture.get());
        EXPECT_EQ(list.vertices().size(), c.vertices) << c.width << " at " << c.drawn.w;
        SDL_SetRenderDrawColor(sdl.get(), 0, 0, 0, 255);
        SDL_RenderClear(sdl.get());
        list.submit(sdl.get());
        SDL_RenderFlush(sdl.get());
        // Both halves of the rectangle are drawn.
        for (Vec2 inside : {Vec2{c.drawn.x + 20, c.drawn.y + 20}, Vec2{c.drawn.x + c.drawn.w - 20, c.drawn.y + c.drawn.h - 20}}) {
            Uint8 r, g, b, a;
            auto* row = static_cast<const Uint8*>(surface->pixels) + int(inside.y) * surface->pitch;
            SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[int(inside.x)], surface->format, &r, &g, &b, &a);
            EXPECT_NEAR(g, 0xE9 * 0.8, 3) << c.width << " at " << c.drawn.w << ", " << inside.x << "," << inside.y;
        }
    }
}
