#include "game/scenery/FPSCounter.hpp"
#include "game/scenery/ParallaxLayer.hpp"
#include "game/scenery/ParallaxerTitle.hpp"
#include "game/scenery/SceneCamera.hpp"
#include "game/title/TitleScreen.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Renderer.hpp"
#include "game/ui/TeskText.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using test::GameHarness;

constexpr const char* kFirstRunDone = R"({"gdpr_done":"true","language_done":"true"})";

// The layers' places, near (sky) to far (grass) in child order.
std::vector<float> layerXs(const game::ParallaxerTitle& rig) {
    std::vector<float> xs;
    for (auto* layer : rig.node().getComponentsInImmediateChildren<game::ParallaxLayer>()) {
        xs.push_back(layer->node().rect().anchoredPosition.x);
    }
    return xs;
}

TEST(TitleSceneryTest, ThePointerLeansTheLayeredDuskAndTheChickenStaysOnItsMeadow) {
    GameHarness game(GameHarness::Options().level(0).withStartUp().settingsFile(kFirstRunDone));
    ASSERT_TRUE(game.ok());
    game.run(3.5f);
    game::TitleController& c = game.controller();
    ASSERT_TRUE(c.parallaxer);
    game::ParallaxerTitle& rig = *c.parallaxer;
    ASSERT_EQ(rig.layers.size(), 6u) << "sky, hills, house, mist, meadow, grass";
    ASSERT_TRUE(rig.camera);

    struct Side {
        const char* name;
        float x;
        float sign; // of the camera's lean
    };
    std::vector<float> before;
    for (const Side& side : {Side{"left", 60, 1}, Side{"right", 1860, -1}}) {
        SCOPED_TRACE(side.name);
        ASSERT_TRUE(game.play("move " + std::to_string(int(side.x)) + " 540\nwait 3"));
        EXPECT_GT(rig.cursorOffsetX * side.sign, 15) << "most of the way to the lean's 20 units";
        const std::vector<float> xs = layerXs(rig);
        // Layers of larger strength move further against the camera, the ones below 0 with it.
        const float lean = 960 - rig.camera->localPosition.x;
        EXPECT_GT(std::fabs(lean), 5);
        for (size_t i = 0; i + 1 < xs.size(); ++i) EXPECT_LT(xs[i] * lean, xs[i + 1] * lean) << "layer " << i;
        if (!before.empty()) {
            EXPECT_NE(xs, before);
        }
        before = xs;

        // The chicken, a control of the screen, stands where its spot on the meadow is.
        const engine::Node* chicken = game.find("titleChicken");
        const engine::Node* spot = game.find("chickenSpot");
        ASSERT_TRUE(chicken && spot);
        const engine::Vec2 a = chicken->world().apply({0, 0}), b = spot->world().apply({0, 0});
        EXPECT_NEAR(a.x, b.x, 2);
        EXPECT_NEAR(a.y, b.y, 2);
        EXPECT_FALSE(game.screenshot(std::string("title-parallax-") + side.name + "-en-1920").empty());
    }
    // The mist has risen by now; the window light flickers between 0.75 and 1 of its opacity.
    const engine::Node* glow = game.find("layer-2-window-glow");
    ASSERT_TRUE(glow);
    const float alpha = glow->getComponent<engine::Graphic>()->color.a;
    EXPECT_GE(alpha, 0.75f);
    EXPECT_LE(alpha, 1.f);

    // F3 shows the frame-rate readout and hides it again.
    const engine::Node* fps = game.find("fpsCounter");
    ASSERT_TRUE(fps);
    EXPECT_FALSE(fps->activeSelf()) << "off by default";
    ASSERT_TRUE(game.play("key F3\nwait 1.1"));
    EXPECT_TRUE(fps->activeSelf());
    const auto* counter = fps->getComponent<game::FPSCounter>();
    EXPECT_GT(counter->fps, 0);
    EXPECT_NE(counter->text->GetTemplateValue(3), "0") << "reported after a second";
    EXPECT_FALSE(game.screenshot("title-fps-en-1920").empty());
    ASSERT_TRUE(game.key("F3"));
    EXPECT_FALSE(fps->activeSelf());
}

// The logo splash, once faded, and a level let the large rasters of the front end go (the title's
// scenery would be held all level long); back at the title the pictures come again.
TEST(TitleSceneryTest, ALevelLetsTheSceneryGoAndTheTitleBringsItBack) {
    GameHarness game(GameHarness::Options().level(0).withStartUp().settingsFile(
        R"({"gdpr_done":"true","language_done":"true","intro_tut_done":"true"})"));
    ASSERT_TRUE(game.ok());
    game.run(3.5f);
    game::TitleController& c = game.controller();
    engine::TextureCache& textures = game.app().renderer().textures();
    EXPECT_LT(textures.get("Images/ui/logo").width, 1000) << "the splash's screen-wide raster let go for the title's logo";
    const auto pictures = c.parallaxer->node().getComponentsInDescendants<engine::Image>();
    ASSERT_GE(pictures.size(), 7u) << "the six layers, the window's glow among them";
    ASSERT_TRUE(game.play("click newGameButton\nwait 1\nclick lvl01Button\nwait 2"));
    ASSERT_EQ(c.level, 1);
    for (engine::Image* picture : pictures) {
        SCOPED_TRACE(picture->path);
        const int rasterised = textures.rasterisations();
        textures.get(picture->path, {2040, 1140});
        EXPECT_EQ(textures.rasterisations(), rasterised + 1) << "its raster was let go";
        textures.release(picture->path);
    }

    ASSERT_TRUE(game.play("click game/screens/littleHumanScreen/leftButtons/exitButton\nwait 0.6\n"
                          "click game/screens/messageModal/window/okButton\nwait 2"));
    ASSERT_TRUE(c.titleScreen->activatedInspectorInfo);
    for (engine::Image* picture : pictures) EXPECT_TRUE(picture->enabled()) << picture->path;
    EXPECT_FALSE(game.screenshot("title-after-a-level-en-1920").empty());
}

TEST(TitleSceneryTest, AWideScreenShowsTheReferenceWidthOfTheScenery) {
    for (const char* lang : {"en", "hu"}) {
        GameHarness game(GameHarness::Options().level(0).withStartUp().settingsFile(kFirstRunDone).size(2340, 1080).language(lang));
        ASSERT_TRUE(game.ok());
        ASSERT_TRUE(game.play("move 2000 300\nwait 4"));
        const game::SceneCamera& camera = *game.controller().parallaxer->camera;
        EXPECT_NEAR(camera.orthographicSize, 540 * 1920.f / 2340, 0.01);
        // The world's 1920 units cover the window's width (and a little more while it leans).
        const engine::Node* view = game.find("sceneryView");
        engine::Vec2 corners[4];
        view->worldCorners(corners);
        EXPECT_LE(corners[0].x, 60);
        EXPECT_GE(corners[2].x, 2340 - 60);
        EXPECT_FALSE(game.screenshot(std::string("title-parallax-") + lang + "-2340").empty());
    }
}

} // namespace
