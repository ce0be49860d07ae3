#include "engine/RenderFixture.hpp"
#include "support/LogCapture.hpp"

#include "engine/effects/CameraEffect.hpp"
#include "engine/render/Panel.hpp"

#include <cmath>
#include <set>

using namespace engine;
using namespace engine::testing;
using engine::effects::CameraEffect;

namespace {

struct Params {
    float chroma, glitch, flicker, shake;
};

// Grey behind everything; the effect's subtree: black, a white square at x 80..112, y 40..72, a
// translucent red bar; a green square after the effect's node, on top.
class CameraEffectTest : public RenderFixture {
protected:
    CameraEffect* stage(bool withEffect, Params p = {0, 0, 1, 0}) {
        Node& root = freshStage();
        place(root, "behind", 0, 0, 192, 108).addComponent<Panel>().color = Color::rgb(0x404040);
        Node& scenery = place(root, "scenery", 0, 0, 192, 108);
        CameraEffect* effect = nullptr;
        if (withEffect) {
            effect = &scenery.addComponent<CameraEffect>();
            effect->background = renderer.clearColor; // seen through the fading edges of the window
            effect->set(CameraEffect::kChromAberrAmount, p.chroma);
            effect->set(CameraEffect::kGlitchAmount, p.glitch);
            effect->set(CameraEffect::kFlickerAlpha, p.flicker);
            effect->set(CameraEffect::kShakeUvSpeed, p.shake);
        }
        place(scenery, "night", 0, 0, 192, 100).addComponent<Panel>().color = Color::rgb(0x000000);
        place(scenery, "square", 80, 40, 32, 32).addComponent<Panel>().color = Color::rgb(0xFFFFFF);
        place(scenery, "bar", 0, 90, 192, 14).addComponent<Panel>().color = Color::rgb(0xFF0000).withAlpha(0.5f);
        place(root, "above", 150, 10, 20, 20).addComponent<Panel>().color = Color::rgb(0x00FF00);
        return effect;
    }

    std::vector<Uint32> pixels() const {
        const auto* first = static_cast<const Uint32*>(surface->pixels);
        return {first, first + size_t(kWidth) * kHeight};
    }

    bool hasHook() const {
        const auto& batches = renderer.drawList().batches();
        return std::any_of(batches.begin(), batches.end(), [](const DrawList::Batch& b) { return b.hook; });
    }

    // The first x of row `y` brighter than half.
    int edge(int y) const {
        for (int x = 0; x < kWidth; ++x) {
            if (at(x, y).r > 128) return x;
        }
        return -1;
    }
};

TEST_F(CameraEffectTest, AtRestOrWithoutTargetsTheSubtreeIsDrawnAsWithoutTheEffect) {
    stage(false);
    draw();
    const std::vector<Uint32> plain = pixels();

    struct Case {
        const char* name;
        Params params;
        bool targets;
        bool captured;
    };
    const Case cases[] = {
        {"all four at 0", {0, 0, 0, 0}, true, false},
        {"the game's rest: flicker alpha 1", {0, 0, 1, 0}, true, false},
        {"negative amounts, flicker alpha above 1", {-1, -0.5f, 1.9f, -3}, true, false},
        {"everything on, no render targets", {0.2f, 1, 0.5f, 10}, false, false},
        // Through the capture at full opacity and no displacement: the same pixels, translucent
        // bar and what lies behind included.
        {"captured, nothing displaced", {0, 0, 0.99999f, 0}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer.renderTargets = c.targets;
        CameraEffect* effect = stage(true, c.params);
        draw();
        EXPECT_EQ(effect->capturedLastFrame(), c.captured);
        EXPECT_EQ(hasHook(), c.captured);
        EXPECT_EQ(effect->available(), c.targets);
        const std::vector<Uint32> got = pixels();
        size_t differing = 0;
        for (size_t i = 0; i < got.size(); ++i) differing += got[i] != plain[i];
        EXPECT_EQ(differing, 0u);
    }
    renderer.renderTargets = true;
}

TEST_F(CameraEffectTest, ChromaticAberrationMovesRedRightAndBlueLeft) {
    stage(true, {0.2f, 0, 1, 0}); // 0.2 * 0.25 * 192: channels 10 px aside
    draw();
    expectColor(at(117, 56), {255, 0, 0, 255}, 3);      // beside the square's right edge: its red alone
    expectColor(at(75, 56), {0, 0, 255, 255}, 3);       // beside its left edge: its blue
    expectColor(at(96, 56), {255, 255, 255, 255}, 3);   // all three over its middle: white again
    expectColor(at(84, 56), {0, 255, 255, 255}, 3);     // red moved away from its left side
    expectColor(at(40, 20), {0, 0, 0, 255}, 2);     // far from the square: still night
    expectColor(at(160, 20), {0, 255, 0, 255}, 2);  // after the effect's node: untouched
}

TEST_F(CameraEffectTest, GlitchShiftsWholeHorizontalSlicesSideways) {
    stage(true, {0, 1, 1, 0}); // slices move 0.3..1 of a tenth of the width: 6 to 19 px
    draw();
    int shifted = 0, still = 0;
    for (int y = 42; y < 70; ++y) { // rows the square covers whole
        const int x = edge(y);
        if (x == 80) {
            ++still;
            continue;
        }
        ++shifted;
        EXPECT_GE(std::abs(x - 80), 5) << y;
        EXPECT_LE(std::abs(x - 80), 20) << y;
        // Moved, not smeared: the square's row keeps its width and sharp edges.
        EXPECT_GT(at(x + 29, y).r, 245) << y;
        EXPECT_LT(at(x + 34, y).r, 10) << y;
    }
    EXPECT_GT(still, 0);
    // Ten slices of 1 to 6 rows each over 108 rows: some cross the square at this seed.
    EXPECT_GT(shifted, 0);
    expectColor(at(160, 20), {0, 255, 0, 255}, 2);
}

TEST_F(CameraEffectTest, FlickerDimsTowardsItsAlphaAndShakeMovesThePicture) {
    CameraEffect* effect = stage(true, {0, 0, 0.5f, 0});
    std::set<int> levels;
    for (int frame = 0; frame < 12; ++frame) {
        scene.step(0.05f);
        draw();
        const int r = at(96, 56).r;
        // White over the grey behind at opacity 0.5..1.
        EXPECT_GE(r, 0x40 + (255 - 0x40) / 2 - 2);
        EXPECT_LE(r, 255);
        levels.insert(r);
    }
    EXPECT_GT(levels.size(), 3u);

    effect->set(CameraEffect::kFlickerAlpha, 1);
    effect->set(CameraEffect::kShakeUvSpeed, 10); // reach: 0.6 % of 192 px, about 1 px
    std::set<int> edges;
    for (int frame = 0; frame < 20; ++frame) {
        scene.step(1.f / 60);
        draw();
        edges.insert(edge(56));
        EXPECT_EQ(at(96, 56).r, 255);
    }
    EXPECT_GE(edges.size(), 2u);
    EXPECT_GE(*edges.begin(), 79);
    EXPECT_LE(*edges.rbegin(), 81);
}

TEST_F(CameraEffectTest, ReducedFlickerTurnsEveryFlashIntoAGentleFadeAndBack) {
    CameraEffect* effect = stage(true, {0.2f, 1, 0.5f, 10});
    effect->reducedFlicker = true;
    draw();
    EXPECT_FALSE(effect->capturedLastFrame()) << "the fade starts from nothing";
    auto square = [&] { return at(96, 56).r; };
    int last = 255;
    for (int frame = 0; frame < 30; ++frame) { // 0.5 s: darker frame by frame, down to the gentle fade
        scene.step(1.f / 60);
        draw();
        EXPECT_LE(square(), last);
        last = square();
        // No slice, no shake, no tinted copy, at any frame.
        for (int y = 42; y < 70; ++y) EXPECT_EQ(edge(y), 80) << y;
        const Rgba beside = at(117, 56);
        EXPECT_EQ(beside.r, beside.b);
    }
    const int faded = int(std::lround(255 * (1 - CameraEffect::kGentleFade) + 0x40 * CameraEffect::kGentleFade));
    EXPECT_NEAR(square(), faded, 2);

    effect->set(CameraEffect::kChromAberrAmount, 0);
    effect->set(CameraEffect::kGlitchAmount, 0);
    effect->set(CameraEffect::kFlickerAlpha, 1);
    effect->set(CameraEffect::kShakeUvSpeed, 0);
    for (int frame = 0; frame < 30; ++frame) {
        scene.step(1.f / 60);
        draw();
        EXPECT_GE(square(), last);
        last = square();
    }
    EXPECT_EQ(square(), 255);
    EXPECT_FALSE(effect->capturedLastFrame());
}

TEST_F(CameraEffectTest, ParametersByNameAndBadOnesLogged) {
    CameraEffect* effect = stage(true);
    for (std::string_view name : {CameraEffect::kChromAberrAmount, CameraEffect::kGlitchAmount,
                                  CameraEffect::kFlickerAlpha, CameraEffect::kShakeUvSpeed}) {
        SCOPED_TRACE(name);
        effect->set(name, 0.25f);
        EXPECT_EQ(effect->get(name), 0.25f);
        test::LogCapture log;
        effect->set(name, NAN);
        EXPECT_EQ(effect->get(name), 0.25f);
        EXPECT_EQ(log.errors.size(), 1u);
    }
    test::LogCapture log;
    effect->set("_Glitch", 1);
    EXPECT_EQ(effect->get("_Glitch"), 0);
    EXPECT_EQ(effect->get(CameraEffect::kGlitchAmount), 0.25f);
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[0].find("_Glitch"), std::string::npos);
}

} // namespace
