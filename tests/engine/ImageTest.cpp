#include "RenderFixture.hpp"

#include "engine/platform/Log.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/TextureCache.hpp"

#include <fstream>
#include <limits>

using namespace engine;
using namespace engine::testing;

namespace {

// A folder of test pictures that serves as the only resource root.
struct PictureFolder {
    std::filesystem::path root;
    PictureFolder() {
        root = std::filesystem::temp_directory_path() /
               ("hf-image-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Images");
        put("Images/square.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><rect width="40" height="40" fill="#FF0000"/></svg>)");
        put("Images/wide.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><rect width="200" height="100" fill="#00FF00"/></svg>)");
        // A little drawn on a large transparent canvas, as the room's layers are.
        put("Images/layer.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="1600" height="800" viewBox="0 0 1600 800"><rect x="400" y="200" width="400" height="200" fill="#0000FF"/></svg>)");
        put("Images/blank.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" fill="#FF0000" opacity="0"/></svg>)");
        put("Images/brokenpng.png", "\x89PNG\r\n\x1a\nthis is not a picture");
        put("Images/brokensvg.svg", "no vector art here");
    }
    ~PictureFolder() { std::filesystem::remove_all(root); }
    void put(const char* path, std::string_view content) const {
        std::ofstream(root / path, std::ios::binary) << content;
    }
};

class ImageTest : public RenderFixture {
protected:
    static inline PictureFolder* folder = nullptr;
    static void SetUpTestSuite() { folder = new PictureFolder; }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    ImageTest() : RenderFixture({folder->root}) {}

    void SetUp() override {
        Log::setSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override { Log::setSink({}); }

    TextureCache& cache() { return renderer.textures(); }
    std::vector<std::string> errors;
};

TEST(TextureCacheBucket, CoversTheSizeWithinAQuarterOctave) {
    int previous = 0;
    for (float px : {1.f, 16.f, 17.f, 33.f, 64.f, 100.f, 101.f, 480.5f, 1080.f, 1920.f, 4000.f}) {
        SCOPED_TRACE(px);
        int b = TextureCache::bucket(px);
        EXPECT_GE(b, px);
        EXPECT_LE(b, std::max(16.f, px * 1.19f + 1));
        EXPECT_EQ(TextureCache::bucket(float(b)), b); // a bucket is its own bucket
        EXPECT_GE(b, previous);
        previous = b;
    }
    for (float wild : {1e12f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(TextureCache::bucket(wild), TextureCache::kLargest);
    }
}

TEST_F(ImageTest, SvgIsRasterisedPerBucketAndNeverShrinks) {
    auto first = cache().get("Images/square", {100, 100});
    EXPECT_FALSE(first.placeholder);
    EXPECT_NEAR(first.width, TextureCache::bucket(100), 1);
    int runs = cache().rasterisations();

    struct Step {
        Vec2 size;
        bool rasterises;
    };
    const Step steps[] = {
        {{100, 100}, false}, {{90, 60}, false}, {{float(first.width), float(first.width)}, false},
        {{150, 150}, true},  {{110, 110}, false}, {{10, 10}, false},
    };
    int width = first.width;
    const size_t placeholderBytes = size_t(cache().placeholder().width) * size_t(cache().placeholder().height) * 4;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.size.x);
        const auto& t = cache().get("Images/square", step.size);
        if (step.rasterises) {
            EXPECT_EQ(cache().rasterisations(), runs + 1);
            EXPECT_NEAR(t.width, TextureCache::bucket(step.size.x), 1);
            width = t.width;
        } else {
            EXPECT_EQ(t.width, width);
        }
        runs = cache().rasterisations();
        // The texture in use, and the one it replaced until the frame is submitted.
        cache().releaseRetired();
        EXPECT_EQ(cache().textureBytes(), placeholderBytes + size_t(t.width) * size_t(t.height) * 4);
    }
    EXPECT_TRUE(errors.empty());
}

// A released SVG gives its rasters back, plain and trimmed (held until the frame's list is
// submitted), and is drawn again from a new raster at the size asked for next.
TEST_F(ImageTest, ReleasedSvgIsRasterisedAnewWhenDrawnAgain) {
    Node& stage = freshStage();
    Node& square = place(stage, "square", 10, 10, 40, 40);
    square.addComponent<Image>("Images/square");
    place(stage, "layer", 100, 20, 80, 40).addComponent<Image>("Images/layer").trimmed = true;
    draw();
    const size_t placeholderBytes = size_t(cache().placeholder().width) * size_t(cache().placeholder().height) * 4;
    ASSERT_GT(cache().textureBytes(), placeholderBytes);
    const int runs = cache().rasterisations();

    cache().release("Images/square");
    cache().release("Images/layer");
    cache().release("Images/nothing"); // never asked for: nothing to do
    EXPECT_GT(cache().textureBytes(), placeholderBytes) << "retired, not yet freed";
    cache().releaseRetired();
    EXPECT_EQ(cache().textureBytes(), placeholderBytes);

    square.rect().sizeDelta = {600, 600}; // 60 pixels
    draw();
    EXPECT_EQ(cache().rasterisations(), runs + 2);
    EXPECT_NEAR(cache().get("Images/square").width, TextureCache::bucket(60), 1);
    expectColor(at(14, 14), {255, 0, 0, 255});
    expectColor(at(130, 35), {0, 0, 255, 255}); // the layer's part, in place again
    EXPECT_TRUE(errors.empty());
}

TEST_F(ImageTest, StretchedSvgCoversTheBoxHeightFittedOneOnlyItsShape) {
    const auto& fitted = cache().get("Images/wide", {100, 100}, TextureCache::Fit::Inside);
    EXPECT_NEAR(fitted.width, TextureCache::bucket(100), 1); // the rasteriser rounds either way
    EXPECT_NEAR(fitted.aspect(), 2.f, 0.05f);
    const auto& stretched = cache().get("Images/wide", {100, 100}, TextureCache::Fit::Stretch);
    EXPECT_GE(stretched.height, 100);
    EXPECT_GE(stretched.width, 200);
}

TEST_F(ImageTest, MissingOrBrokenPicturesLogOnceAndDrawThePlaceholder) {
    for (const char* path : {"Images/nothing", "Images/brokenpng", "Images/brokensvg"}) {
        SCOPED_TRACE(path);
        errors.clear();
        Node& node = place(freshStage(), "picture", 10, 10, 50, 50);
        node.addComponent<Image>(path);
        draw();
        draw();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path), std::string::npos);
        Rgba p = at(30, 30);
        EXPECT_GT(p.r, 20);
        EXPECT_EQ(p.g, 0);
        EXPECT_EQ(p.r, p.b);
    }
}

TEST_F(ImageTest, ImageTintsAndPreservesAspect) {
    Node& stage = freshStage();
    Node& plain = place(stage, "plain", 0, 0, 40, 40);
    plain.addComponent<Image>("Images/square").color = Color::rgb(0x808080);
    Node& fitted = place(stage, "fitted", 100, 0, 80, 80);
    fitted.addComponent<Image>("Images/wide").preserveAspect = true;
    draw();
    expectColor(at(20, 20), {128, 0, 0, 255});
    // A 2:1 picture in an 80x80 box fills rows 20..60 only.
    expectColor(at(140, 40), {0, 255, 0, 255});
    expectColor(at(140, 10), {0, 0, 0, 255});
    expectColor(at(140, 70), {0, 0, 0, 255});
    expectColor(at(101, 40), {0, 255, 0, 255});
}

TEST_F(ImageTest, TrimmedSvgKeepsOnlyItsOpaquePartAndDrawsItInPlace) {
    Node& node = place(freshStage(), "layer", 10, 10, 160, 80);
    node.addComponent<Image>("Images/layer").trimmed = true;
    draw();
    // The rect covers a quarter of each side, from a quarter in: pixels 50..90 x 30..50.
    for (auto [x, y] : {std::pair{52, 32}, {70, 40}, {88, 48}}) expectColor(at(x, y), {0, 0, 255, 255});
    for (auto [x, y] : {std::pair{47, 40}, {93, 40}, {70, 27}, {70, 53}, {20, 80}}) expectColor(at(x, y), {0, 0, 0, 255});

    TextureCache::Slot slot;
    const auto& trimmed = cache().getTrimmed(slot, "Images/layer", {1600, 800});
    const auto& whole = cache().get("Images/layer", {1600, 800});
    EXPECT_NEAR(trimmed.content.x, 0.25f, 0.011f);
    EXPECT_NEAR(trimmed.content.y, 0.25f, 0.011f);
    EXPECT_NEAR(trimmed.content.w, 0.25f, 0.021f);
    EXPECT_NEAR(trimmed.content.h, 0.25f, 0.021f);
    EXPECT_LT(trimmed.width * trimmed.height * 12, whole.width * whole.height) << "a sixteenth and its border";
    EXPECT_GE(trimmed.width, 400);

    // Nothing to cut: an opaque picture, and one with nothing opaque, stay whole.
    for (const char* path : {"Images/square", "Images/blank"}) {
        TextureCache::Slot other;
        EXPECT_EQ(cache().getTrimmed(other, path, {100, 100}).content, (Rect{0, 0, 1, 1})) << path;
    }
    EXPECT_TRUE(errors.empty());

    // A layer that cannot be read is left out, with one line, instead of covering what lies under it.
    Node& broken = place(freshStage(), "broken", 10, 10, 160, 80);
    broken.addComponent<Image>("Images/brokensvg").trimmed = true;
    draw();
    draw();
    EXPECT_EQ(errors.size(), 1u);
    expectColor(at(70, 40), {0, 0, 0, 255});
}

} // namespace

// A picture drawn small and then larger in the same frame is rasterised again mid-frame; the quads
// of the small one still name the first texture, which must live until the list is submitted.
TEST_F(ImageTest, RerasterisedMidFrameKeepsTheEarlierQuadsDrawn) {
    Node& stage = freshStage();
    place(stage, "small", 10, 10, 8, 8).addComponent<Image>("Images/square");
    place(stage, "large", 60, 10, 80, 80).addComponent<Image>("Images/square");
    draw();
    expectColor(at(14, 14), {255, 0, 0, 255});
    expectColor(at(100, 50), {255, 0, 0, 255});
    EXPECT_TRUE(errors.empty());
}

// An image remembers where its picture sits in the cache; that must follow a new path, a larger box
// and another renderer, also one made where a gone one was.
TEST_F(ImageTest, RememberedPictureFollowsPathSizeAndRenderer) {
    Node& node = place(freshStage(), "picture", 10, 10, 8, 8);
    auto& image = node.addComponent<Image>("Images/square");
    draw();
    expectColor(at(14, 14), {255, 0, 0, 255});
    int runs = cache().rasterisations();

    node.rect().sizeDelta = {800, 400};
    draw();
    EXPECT_EQ(cache().rasterisations(), runs + 1);
    EXPECT_NEAR(cache().get("Images/square").width, TextureCache::bucket(80), 1);

    image.path = "Images/wide";
    draw();
    expectColor(at(14, 14), {0, 255, 0, 255});

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        SurfacePtr other(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
        SdlPtr<SDL_Renderer> sdlOther(SDL_CreateSoftwareRenderer(other.get()));
        auto renderer = std::make_unique<Renderer>(sdlOther.get(), Resources({folder->root}));
        renderer->draw(scene);
        SDL_RenderFlush(sdlOther.get());
        EXPECT_EQ(renderer->textures().rasterisations(), 1);
        Uint8 r, g, b, a;
        auto* row = static_cast<const Uint8*>(other->pixels) + 14 * other->pitch;
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[14], other->format, &r, &g, &b, &a);
        EXPECT_EQ(g, 255);
    }
    EXPECT_TRUE(errors.empty());
}

// The start-up logo punches to 1.58 times its size: without the hint it was rasterised anew on three
// of the frames it grew.
TEST_F(ImageTest, PictureThatAnimationGrowsGetsItsLargestRasterOnItsFirstFrame) {
    Node& node = place(freshStage(), "logo", 10, 10, 80, 40);
    auto& image = node.addComponent<Image>("Images/wide");
    image.rasterScale = 2;
    draw();
    const int runs = cache().rasterisations();
    const int width = cache().get("Images/wide").width;
    for (float scale : {1.3f, 1.7f, 2.f, 1.f}) {
        SCOPED_TRACE(scale);
        node.rect().scale = {scale, scale};
        draw();
        EXPECT_EQ(cache().rasterisations(), runs);
        EXPECT_EQ(cache().get("Images/wide").width, width);
    }
    node.rect().scale = {3, 3}; // beyond the hint: the box's own size rules again
    draw();
    EXPECT_EQ(cache().rasterisations(), runs + 1);
    EXPECT_GT(cache().get("Images/wide").width, width);
    node.rect().scale = {1, 1};
    // Without the hint the first raster is for the box alone, half as wide.
    SurfacePtr other(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
    SdlPtr<SDL_Renderer> sdlOther(SDL_CreateSoftwareRenderer(other.get()));
    Renderer plain(sdlOther.get(), Resources({folder->root}));
    image.rasterScale = 1;
    scene.step(0);
    plain.draw(scene);
    EXPECT_LE(plain.textures().get("Images/wide").width * 2, width + TextureCache::bucket(1));
    EXPECT_GT(plain.textures().get("Images/wide").width, width / 3);
    EXPECT_TRUE(errors.empty());
}
