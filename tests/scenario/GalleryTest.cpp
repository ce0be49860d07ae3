#include "engine/app/App.hpp"
#include "engine/effects/BlurredBackdrop.hpp"
#include "engine/effects/ParticleBurst.hpp"
#include "gallery/Gallery.hpp"
#include "support/Pixels.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace engine;

namespace {

struct Shot {
    SurfacePtr surface;
    // The colour at a point of the 1920x1080 reference layout.
    SDL_Color at(float refX, float refY) const {
        return test::pixelAt(surface.get(), static_cast<int>(refX * surface->w / 1920), static_cast<int>(refY * surface->h / 1080));
    }
    size_t distinctColours() const { return test::distinctColours(surface.get()); }
};

void expectRgb(SDL_Color c, uint32_t rgb, int tolerance = 3) {
    EXPECT_NEAR(c.r, int((rgb >> 16) & 0xFF), tolerance);
    EXPECT_NEAR(c.g, int((rgb >> 8) & 0xFF), tolerance);
    EXPECT_NEAR(c.b, int(rgb & 0xFF), tolerance);
}

class GalleryTest : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("hf-gallery-" + std::to_string(::getpid()));
    void TearDown() override { std::filesystem::remove_all(dir); }

    Shot load(const char* name) const {
        Shot shot{SurfacePtr(IMG_Load((dir / name).string().c_str()))};
        EXPECT_TRUE(shot.surface) << name;
        return shot;
    }
};

// Drags the mouse from one window pixel to another over a few frames.
void drag(App& app, Vec2 from, Vec2 to, int steps = 4) {
    app.input().pointerDown(0, from);
    app.frame();
    for (int i = 1; i <= steps; ++i) {
        app.input().pointerMove(0, lerp(from, to, float(i) / float(steps)));
        app.frame();
    }
    app.input().pointerUp(0, to);
    app.frame();
}

void runUntil(App& app, double seconds) {
    while (app.scene().time() < seconds - 1e-6 && app.frame()) {
    }
}

TEST_F(GalleryTest, RealLoopDrawsTheGalleryAndAnswersInput) {
    AppOptions options;
    options.headless = true;
    options.width = 960; // half the reference size: a layout unit is half a pixel
    options.height = 540;
    options.seconds = gallery::kModalShownAt + gallery::kModalSlide + 0.6;
    options.screenshotDir = dir.string();
    App app(options, Resources({HF_BUILD_DIR "/assets"}));
    ASSERT_TRUE(app.ok());
    gallery::build(app);
    Node& root = app.scene().root();
    Node* runner = root.findDeep("runner");
    Node* content = root.findDeep("content");
    ASSERT_TRUE(runner && content);

    runUntil(app, 0.5);
    app.requestScreenshot("calm");
    app.frame();
    float runnerAtCalm = runner->rect().anchoredPosition.x;

    // The hen chip from the first slot into the second, then the list dragged up.
    drag(app, {395, 395}, {480, 395});
    drag(app, {170, 430}, {170, 330});
    EXPECT_GT(content->rect().anchoredPosition.y, 50);
    runUntil(app, 0.95);
    app.requestScreenshot("dropped");
    while (app.frame()) {
    }
    EXPECT_EQ(app.run(), 0); // already finished: only confirms the final screenshot
    EXPECT_GT(runner->rect().anchoredPosition.x, runnerAtCalm + 50); // the tween kept moving it

    Shot calm = load("calm.png"), dropped = load("dropped.png"), modal = load("final.png");
    ASSERT_TRUE(calm.surface && dropped.surface && modal.surface);
    EXPECT_EQ(calm.surface->w, 960);
    EXPECT_GT(calm.distinctColours(), 30u);

    expectRgb(calm.at(30, 600), 0x023738);  // background between the cards
    expectRgb(calm.at(80, 550), 0x012728);  // a card
    expectRgb(calm.at(780, 270), 0x6BE9BE); // the square panel
    expectRgb(calm.at(915, 35), 0x6BE9BE, 12); // the same square in the header's render-target thumbnail
    SDL_Color missing = calm.at(540, 485);  // the placeholder of a missing picture
    EXPECT_EQ(missing.g, 0);
    EXPECT_EQ(missing.r, missing.b);
    EXPECT_GT(missing.r, 20);

    // The chip's edge in the second slot: empty before the drag, the chip's colour after it.
    expectRgb(calm.at(908, 790), 0x023738);
    expectRgb(dropped.at(908, 790), 0x6BE9BE);
    expectRgb(dropped.at(738, 790), 0x023738); // the first slot is empty now

    // The modal is up: its body covers the cards, the backdrop dims what lies around it.
    expectRgb(modal.at(540, 340), 0x023738);
    SDL_Color dimmed = modal.at(30, 600);
    EXPECT_LT(dimmed.g, 0x37 * 0.6);
    EXPECT_GT(dimmed.g, 0x37 * 0.3);
}

TEST_F(GalleryTest, TextTabSwitchesToTheTextSheetAndBack) {
    AppOptions options;
    options.headless = true;
    options.width = 1920;
    options.height = 1080;
    options.screenshotDir = dir.string();
    App app(options, Resources({HF_BUILD_DIR "/assets"}));
    ASSERT_TRUE(app.ok());
    gallery::build(app);
    Node& root = app.scene().root();
    Node* sheet = root.findDeep("text-sheet");
    Node* board = root.findDeep("board");
    ASSERT_TRUE(sheet && board);
    app.frame();
    auto clickTab = [&] {
        app.input().pointerDown(0, {360, 60});
        app.frame();
        app.input().pointerUp(0, {360, 60});
        app.frame();
    };
    clickTab();
    EXPECT_TRUE(sheet->activeSelf());
    EXPECT_FALSE(board->activeSelf());
    app.requestScreenshot("text");
    app.frame();
    Shot text = load("text.png");
    ASSERT_TRUE(text.surface);
    // The sheet's first line is light text on the teal page, where the cards were.
    int light = 0;
    for (float x = 20; x < 600; x += 2) light += text.at(x, 160).g > 0xC0;
    EXPECT_GT(light, 10);
    clickTab();
    EXPECT_FALSE(sheet->activeSelf());
    EXPECT_TRUE(board->activeSelf());
}

// A click at the centre of a node, as the mouse would.
void click(App& app, const Node& node) {
    Vec2 corners[4];
    node.worldCorners(corners);
    const Vec2 centre = (corners[0] + corners[2]) / 2;
    app.input().pointerDown(0, centre);
    app.frame();
    app.input().pointerUp(0, centre);
    app.frame();
}

TEST_F(GalleryTest, EffectsPageOpensABlurredModalAndSwitchesParticles) {
    AppOptions options;
    options.headless = true;
    options.screenshotDir = dir.string();
    App app(options, Resources({HF_BUILD_DIR "/assets"}));
    ASSERT_TRUE(app.ok());
    gallery::build(app);
    Node& root = app.scene().root();
    app.frame();
    click(app, *root.findDeep("effects-tab"));
    Node* page = root.findDeep("effects-sheet");
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->activeSelf());

    Node* layer = root.findDeep("blur-modal");
    auto* backdrop = layer->findDeep("backdrop")->getComponent<BlurredBackdrop>();
    click(app, *root.findDeep("open-blur"));
    runUntil(app, app.scene().time() + 0.6);
    EXPECT_EQ(backdrop->multiplier, 1);
    app.requestScreenshot("modal");
    app.frame();
    EXPECT_TRUE(backdrop->blurredLastFrame());
    // The header's yellow-green tab ends sharply without the modal; under it the edge is a ramp.
    Shot shot = load("modal.png");
    ASSERT_TRUE(shot.surface);
    int between = 0;
    for (float x = 470; x < 530; x += 1) between += shot.at(x, 60).r > 0x30 && shot.at(x, 60).r < 0x90;
    EXPECT_GT(between, 8);
    click(app, *root.findDeep("blur-ok"));
    runUntil(app, app.scene().time() + 0.6);
    EXPECT_FALSE(layer->activeSelf());

    click(app, *root.findDeep("particles-switch"));
    EXPECT_FALSE(ParticleBurst::enabledEverywhere());
    click(app, *root.findDeep("particles-switch"));
    EXPECT_TRUE(ParticleBurst::enabledEverywhere());
}

} // namespace
