#include "engine/RenderFixture.hpp"
#include "support/LogCapture.hpp"

#include "engine/effects/BlurredBackdrop.hpp"
#include "engine/render/Panel.hpp"
#include "engine/scene/Group.hpp"

using namespace engine;
using namespace engine::testing;

namespace {

// Black on the left half, white on the right: a sharp edge at x = 96 behind the backdrop.
class BlurredBackdropTest : public RenderFixture {
protected:
    BlurredBackdrop& stageWithEdge() {
        Node& stage = freshStage();
        place(stage, "dark", 0, 0, 96, 108).addComponent<Panel>().color = Color::rgb(0x000000);
        place(stage, "light", 96, 0, 96, 108).addComponent<Panel>().color = Color::rgb(0xFFFFFF);
        Node& node = stage.addChild("backdrop");
        node.rect().stretch();
        auto& backdrop = node.addComponent<BlurredBackdrop>();
        backdrop.color = Color::rgb(0xFFFFFF); // no tint: the ramp is the blur alone
        backdrop.radius = 200;                 // 20 px at this fixture's scale
        return backdrop;
    }

    // Pixels of row 54 that are neither the dark nor the light side.
    int rampWidth() const {
        int n = 0;
        for (int x = 0; x < kWidth; ++x) n += at(x, 54).r > 25 && at(x, 54).r < 230;
        return n;
    }

    void step(float seconds) {
        for (int i = 0; i < int(seconds * 120 + 0.5f); ++i) scene.step(1.f / 120.f);
    }
};

TEST_F(BlurredBackdropTest, ASharpEdgeBehindBecomesARampAsWideAsTheRadius) {
    struct Case {
        float intensity;
        int minRamp, maxRamp;
    };
    // Standard deviation radius / 2 = 10 px at full intensity: 10 % to 90 % spans about 26 px.
    const Case cases[] = {{0, 0, 2}, {0.5f, 8, 18}, {1, 18, 34}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intensity);
        auto& backdrop = stageWithEdge();
        backdrop.intensity = c.intensity;
        backdrop.multiplier = 1;
        draw();
        EXPECT_TRUE(backdrop.blurredLastFrame());
        EXPECT_GE(rampWidth(), c.minRamp);
        EXPECT_LE(rampWidth(), c.maxRamp);
        // Rising steadily across the edge, half way at the edge, the far sides untouched.
        for (int x = 1; x < kWidth; ++x) EXPECT_GE(at(x, 54).r, at(x - 1, 54).r) << x;
        EXPECT_NEAR(at(96, 54).r, 128, c.intensity > 0 ? 20 : 128);
        expectColor(at(2, 54), {0, 0, 0, 255}, 2);
        expectColor(at(189, 54), {255, 255, 255, 255}, 2);
    }
}

TEST_F(BlurredBackdropTest, OnlyWhatIsDrawnBeforeIsBlurred) {
    auto& backdrop = stageWithEdge();
    backdrop.intensity = backdrop.multiplier = 1;
    // The modal's own content, after the backdrop: drawn sharp on top of it.
    place(*backdrop.node().parent(), "card", 40, 20, 40, 40).addComponent<Panel>().color = Color::rgb(0xFF0000);
    draw();
    expectColor(at(40, 40), {255, 0, 0, 255});
    EXPECT_LT(at(38, 40).g, 120); // just outside the card: the dark side, blurred, not red
    EXPECT_LT(at(38, 40).r, 120);
}

TEST_F(BlurredBackdropTest, TintAndOpacityApplyToTheBlurredCopy) {
    auto& backdrop = stageWithEdge();
    backdrop.intensity = 1;
    backdrop.multiplier = 0.5f;
    backdrop.color = Color::rgb(0x808080);
    draw();
    // Far right: white behind, half covered by white tinted to half grey.
    EXPECT_NEAR(at(189, 54).r, (255 + 128) / 2, 3);
}

TEST_F(BlurredBackdropTest, DimmedWhenBlurIsOffOrTargetsAreMissing) {
    struct Case {
        const char* name;
        bool blur, targets;
    };
    const Case cases[] = {{"blur setting off", false, true}, {"no render targets", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& backdrop = stageWithEdge();
        backdrop.intensity = backdrop.multiplier = 1;
        backdrop.blur = c.blur;
        renderer.renderTargets = c.targets;
        draw();
        EXPECT_FALSE(backdrop.blurredLastFrame());
        const Color& d = backdrop.dim;
        auto over = [&](float behind, float channel) { return int((behind * (1 - d.a) + channel * d.a) * 255 + 0.5f); };
        expectColor(at(189, 54), {over(1, d.r), over(1, d.g), over(1, d.b), 255});
        expectColor(at(2, 54), {over(0, d.r), over(0, d.g), over(0, d.b), 255});
        EXPECT_GT(at(99, 54).r - at(93, 54).r, 30); // the edge stays sharp under a dim
    }
    renderer.renderTargets = true;
}

TEST_F(BlurredBackdropTest, BeginAndEndReachTheirTargetsAtTheirSpeed) {
    auto& backdrop = stageWithEdge();
    backdrop.begin(2);
    step(0.25f);
    EXPECT_NEAR(backdrop.intensity, 0.5f, 1e-3f);
    EXPECT_NEAR(backdrop.multiplier, 0.5f, 1e-3f);
    EXPECT_TRUE(backdrop.animating());
    step(0.25f);
    EXPECT_EQ(backdrop.intensity, 1);
    EXPECT_EQ(backdrop.multiplier, 1);
    EXPECT_FALSE(backdrop.animating());

    backdrop.end(4);
    step(0.25f);
    EXPECT_EQ(backdrop.intensity, 0);
    EXPECT_EQ(backdrop.multiplier, 0);
    draw();
    EXPECT_FALSE(backdrop.blurredLastFrame());
    EXPECT_GT(at(99, 54).r - at(93, 54).r, 200); // nothing drawn over the edge
}

TEST_F(BlurredBackdropTest, InstantRefreshStopsTheRampAndABeginOpensAgain) {
    auto& backdrop = stageWithEdge();
    backdrop.begin(2);
    step(0.2f);
    backdrop.intensity = backdrop.multiplier = 0;
    backdrop.refresh();
    step(0.5f);
    EXPECT_EQ(backdrop.multiplier, 0);
    draw();
    EXPECT_GT(at(99, 54).r - at(93, 54).r, 200);

    backdrop.begin(2);
    step(0.5f);
    EXPECT_EQ(backdrop.intensity, 1);
    EXPECT_EQ(backdrop.multiplier, 1);
}

TEST_F(BlurredBackdropTest, ABadSpeedAppliesAtOnceWithALogLine) {
    auto& backdrop = stageWithEdge();
    for (float speed : {0.f, -1.f, std::nanf("")}) {
        test::LogCapture log;
        backdrop.begin(speed);
        EXPECT_EQ(backdrop.multiplier, 1);
        backdrop.end(speed);
        EXPECT_EQ(backdrop.intensity, 0);
        EXPECT_FALSE(backdrop.animating());
        EXPECT_TRUE(log.has("is not a positive number"));
    }
}

TEST_F(BlurredBackdropTest, FadesWithItsGroups) {
    auto& backdrop = stageWithEdge();
    backdrop.intensity = backdrop.multiplier = 1;
    backdrop.blur = false;
    backdrop.node().addComponent<Group>().alpha = 0;
    draw();
    expectColor(at(189, 54), {255, 255, 255, 255});
}

TEST_F(BlurredBackdropTest, ALaterBackdropSeesTheEarlierOnesCopy) {
    Node& stage = freshStage();
    place(stage, "white", 0, 0, 192, 108).addComponent<Panel>().color = Color::rgb(0xFFFFFF);
    // A dialog's backdrop over the left half, tinted red; a second dialog's over everything.
    auto& lower = place(stage, "lower", 0, 0, 96, 108).addComponent<BlurredBackdrop>();
    lower.color = Color::rgb(0xFF0000);
    Node& top = stage.addChild("upper");
    top.rect().stretch();
    auto& upper = top.addComponent<BlurredBackdrop>();
    upper.color = Color::rgb(0xFFFFFF);
    for (auto* b : {&lower, &upper}) b->multiplier = 1;
    draw();
    EXPECT_TRUE(lower.blurredLastFrame());
    EXPECT_TRUE(upper.blurredLastFrame());
    expectColor(at(40, 54), {255, 0, 0, 255});
    expectColor(at(150, 54), {255, 255, 255, 255});
}

} // namespace
