/*
 * Checks the node effects (glow, shadow, shine, pulse, particle burst) by the pixels they leave
 * and by the state they report. A test builds a small stage, usually through redSquare, adds and
 * tunes one effect, lets time pass with step, then draws and reads single pixels. Time moves only
 * when a test steps the scene, so fades and sweeps stand at known points when they are read. Pixel
 * positions are whole pixels while effect sizes are layout units, ten to a pixel, so expected
 * positions have to be worked out from both.
 */
#include "engine/RenderFixture.hpp"
#include "support/LogCapture.hpp"

#include "engine/effects/ParticleBurst.hpp"
#include "engine/effects/SoftShape.hpp"
#include "engine/effects/Pulse.hpp"
#include "engine/effects/Shine.hpp"
#include "engine/effects/SoftUnderlay.hpp"
#include "engine/render/Panel.hpp"
#include "engine/scene/Group.hpp"

#include <cmath>
#include <functional>

using namespace engine;
using namespace engine::testing;

namespace {

// Ten layout units are one pixel here (RenderFixture).
class EffectsTest : public RenderFixture {
protected:
    // A red panel of 40 x 40 px at (76, 34), its centre at (96, 54), on black.
    Node& redSquare(float radius = 0) {
        // The position and size given to place are pixels, but the radius is in layout units: 200
        // makes 20 px, half the side, and so a circle.
        Node& node = place(freshStage(), "square", 76, 34, 40, 40);
        auto& panel = node.addComponent<Panel>();
        panel.color = Color::rgb(0xFF0000);
        panel.cornerRadius = radius;
        return node;
    }

    // Advances in frames of 1/120 s, as a running scene would, not in one jump. Adding 0.5 rounds
    // to the nearest frame, so a product just under a whole number does not lose one: 0.1 s gives
    // 12 frames.
    void step(float seconds) {
        for (int i = 0; i < int(seconds * 120 + 0.5f); ++i) scene.step(1.f / 120.f);
    }
};

TEST_F(EffectsTest, GlowDrawsUnderItsNodeAndFadesWithDistance) {
    Node& node = redSquare();
    auto& glow = node.addComponent<Glow>(); // added after the panel, drawn before it
    glow.color = Color::rgb(0x00FF00);
    glow.spread = 0;
    glow.softness = 200;
    glow.cornerRadius = 0;
    draw();
    expectColor(at(96, 54), {255, 0, 0, 255});
    // The panel's right edge is at x 116, so the samples lie 2, 10, 18 and 24 px outside it. The
    // softness of 200 units is 20 px, which leaves the last sample beyond the glow's reach.
    const int near = at(118, 54).g, middle = at(126, 54).g, far = at(134, 54).g, beyond = at(140, 54).g;
    EXPECT_GT(near, 200);
    EXPECT_GT(near, middle);
    EXPECT_GT(middle, far);
    EXPECT_GT(middle, 40);
    EXPECT_EQ(beyond, 0);
}

// A regression: at a pill's ends two arcs meet across a side of no length, and their meeting points
// came out a rounding error apart; the sliver between them drew a bright seam out of the glow.
TEST_F(EffectsTest, APillsSoftShapeHasNoNearlyEqualPoints) {
    DrawList list;
    // A scale of 1.2, a flipped y axis and a fractional offset, so that points equal on paper can
    // come out of the arithmetic slightly apart.
    const Affine world{1.2f, 0, 0, -1.2f, 700.3f, 228.7f};
    // The radius 35 is half of the short side 70 in both pills, one lying and one standing, so
    // nothing straight is left between the two arcs at an end.
    for (const Rect& pill : {Rect{0, 0, 220, 70}, Rect{-30.5f, 12.25f, 70, 220}}) {
        appendSoftRect(list, world, pill, 35, 30, Color::rgb(0xD5E26C).withAlpha(0.5f));
    }
    auto v = list.vertices();
    int nearly = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        for (size_t k = i + 1; k < v.size(); ++k) {
            const float dx = v[i].position.x - v[k].position.x, dy = v[i].position.y - v[k].position.y;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Points that coincide exactly are allowed, since neighbouring triangles may repeat a
            // corner. Only a distance above 0 and under a thousandth counts as nearly equal.
            nearly += d > 0 && d < 1e-3f;
        }
    }
    EXPECT_EQ(nearly, 0);
}

TEST_F(EffectsTest, GlowFadesReachTheirTargetAndANewFadeReplacesTheOldOne) {
    Node& node = redSquare();
    auto& glow = node.addComponent<Glow>();
    glow.fadeTo(0, 0.2f);
    step(0.1f);
    EXPECT_GT(glow.visibility, 0);
    EXPECT_LT(glow.visibility, 1);
    glow.fadeTo(1, 0.2f); // from where the first one got to
    step(0.2f);
    EXPECT_FLOAT_EQ(glow.visibility, 1);
    // Steps on past the end of the second fade, so that a first fade still running would show by
    // pulling the visibility down again.
    step(0.2f);
    EXPECT_FLOAT_EQ(glow.visibility, 1); // the first fade is gone
    // A fade of no duration takes effect in the call itself, with no step in between.
    glow.fadeTo(0, 0);
    EXPECT_EQ(glow.visibility, 0);
    draw();
    expectColor(at(120, 54), {0, 0, 0, 255}); // nothing drawn at visibility 0
}

TEST_F(EffectsTest, ShadowFallsOnTheSideOfItsOffset) {
    struct Case {
        const char* name;
        Vec2 offset; // node units, y up
        int darkX, darkY, clearX, clearY;
    };
    // The offset counts y upwards while pixel rows count downwards. For {100, -100} the shadow
    // moves 10 px right and 10 px down, from 76..116 by 34..74 to 86..126 by 44..84. So (122, 80)
    // is in the shadow but outside the square, and (70, 28) is outside both.
    const Case cases[] = {
        {"right and down", {100, -100}, 122, 80, 70, 28},
        {"left and up", {-100, 100}, 70, 28, 122, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node& node = redSquare();
        // The stage is black and so is the shadow, which would not show without a light page.
        node.parent()->addComponent<Panel>().color = Color::rgb(0xFFFFFF); // a white page under it
        auto& shadow = node.addComponent<Shadow>();
        shadow.color = Color::rgb(0x000000);
        shadow.softness = 40;
        shadow.offset = c.offset;
        draw();
        EXPECT_LT(at(c.darkX, c.darkY).r, 100);
        expectColor(at(c.clearX, c.clearY), {255, 255, 255, 255});
        expectColor(at(96, 54), {255, 0, 0, 255});
    }
}

TEST_F(EffectsTest, OneShotShineSweepsOnceInsideTheRoundedShapeThenFinishes) {
    Node& node = redSquare(200); // a circle
    auto& shine = node.addComponent<Shine>();
    shine.color = Color::rgb(0xFFFFFF);
    shine.duration = 1;
    EXPECT_TRUE(shine.playing()); // switched on with its node
    step(0.5f);
    EXPECT_NEAR(shine.progress, 0.5f, 0.01f);
    draw();
    EXPECT_GT(at(96, 54).g, 100); // the band crosses the middle
    // This pixel is inside the panel's rectangle but about 27 px from its centre, outside the
    // circle's 20 px.
    expectColor(at(77, 35), {0, 0, 0, 255}); // the circle's corner is not lit
    step(0.5f);
    EXPECT_TRUE(shine.finished());
    draw();
    expectColor(at(96, 54), {255, 0, 0, 255});
    step(3);
    EXPECT_TRUE(shine.finished());

    shine.setEnabled(false);
    shine.setEnabled(true); // switching on again sweeps again
    EXPECT_TRUE(shine.playing());
    EXPECT_EQ(shine.progress, 0);
}

TEST_F(EffectsTest, LoopingShineSweepsAgainAfterItsPauseAndNeverFinishes) {
    auto& shine = redSquare().addComponent<Shine>();
    shine.duration = 0.5f;
    shine.pause = 0.25f;
    shine.loop = true;
    // One round is 0.5 s of sweep and 0.25 s of pause. At 0.6 s the shine is in its pause, neither
    // playing nor finished. At 0.85 s it is 0.1 s into the second sweep, a progress of about 0.2.
    step(0.6f);
    EXPECT_FALSE(shine.playing());
    EXPECT_FALSE(shine.finished());
    step(0.25f);
    EXPECT_TRUE(shine.playing());
    EXPECT_LT(shine.progress, 0.3f);
}

TEST_F(EffectsTest, PulseBreathesToItsPeakAndStopPutsEverythingBack) {
    Node& node = redSquare();
    // A scale other than 1 shows that the peak scale multiplies the node's own, 2 * 1.5 = 3, and
    // that stopping returns to 2 and not to 1. The peak shadow offset is the value reached, not a
    // factor.
    node.rect().scale = {2, 2};
    auto& shadow = node.addComponent<Shadow>();
    shadow.offset = {2, 2};
    auto& pulse = node.addComponent<Pulse>();
    pulse.period = 1;
    pulse.peakScale = {1.5f, 1.5f};
    pulse.peakAlpha = 0.5f;
    pulse.peakShadowOffset = Vec2{4, 4};
    step(0.5f);
    EXPECT_FALSE(pulse.running()); // the scene's first frame does not set it breathing
    EXPECT_EQ(node.rect().scale, (Vec2{2, 2}));
    pulse.play();
    // Half of the 1 s period is the peak of the breath; another quarter brings it halfway back.
    step(0.5f);
    EXPECT_NEAR(pulse.breath(), 1, 1e-3f);
    EXPECT_NEAR(node.rect().scale.x, 3, 1e-2f);
    // The test adds no Group itself; the pulse fades the node through this one, and it stays with
    // alpha 1 after the stop.
    EXPECT_NEAR(node.getComponent<Group>()->alpha, 0.5f, 1e-2f);
    EXPECT_NEAR(shadow.offset.x, 4, 1e-2f);
    step(0.25f);
    EXPECT_NEAR(pulse.breath(), 0.5f, 1e-2f);
    pulse.stop();
    EXPECT_FALSE(pulse.running());
    EXPECT_EQ(node.rect().scale, (Vec2{2, 2}));
    EXPECT_EQ(node.getComponent<Group>()->alpha, 1);
    EXPECT_EQ(shadow.offset, (Vec2{2, 2}));
    step(0.3f);
    EXPECT_EQ(node.rect().scale, (Vec2{2, 2})); // stays stopped
}

TEST_F(EffectsTest, ParticleBurstThrowsDotsThatDieAndTheSwitchTurnsBurstsOff) {
    Node& node = place(freshStage(), "sparks", 96, 54, 0, 0);
    auto& sparks = node.addComponent<ParticleBurst>();
    sparks.count = 30;
    // In the 0.2 s before the draw a dot at this speed travels about 6 px, well within the 40 by
    // 40 px window counted below.
    sparks.speed = 300; // 30 px a second
    sparks.size = 60;
    sparks.burst();
    EXPECT_EQ(sparks.liveCount(), 30u);
    step(0.2f);
    draw();
    int lit = 0;
    for (int y = 34; y < 74; ++y) {
        for (int x = 76; x < 116; ++x) lit += at(x, y).g > 40;
    }
    EXPECT_GT(lit, 40);
    // A quarter more than the lifetime, on top of the 0.2 s already passed, so no dot should be
    // left.
    step(sparks.lifetime * 1.25f);
    EXPECT_EQ(sparks.liveCount(), 0u);

    sparks.burst();
    // The switch is static and outlives this test, so it has to be turned on again below or later
    // bursts would stay empty.
    ParticleBurst::setEnabledEverywhere(false);
    step(1.f / 120);
    EXPECT_EQ(sparks.liveCount(), 0u); // dots in flight vanish
    sparks.burst();
    EXPECT_EQ(sparks.liveCount(), 0u);
    ParticleBurst::setEnabledEverywhere(true);
    sparks.burst();
    EXPECT_EQ(sparks.liveCount(), 30u);
}

TEST_F(EffectsTest, NumbersThatAreNotNumbersDrawNothing) {
    const float nan = std::nanf("");
    struct Case {
        const char* name;
        std::function<void(Node&)> spoil;
    };
    const Case cases[] = {
        {"glow offset", [=](Node& n) { n.addComponent<Glow>().offset = {nan, 0}; }},
        {"shadow spread", [=](Node& n) { n.addComponent<Shadow>().spread = nan; }},
        {"shine width", [=](Node& n) { n.addComponent<Shine>().width = nan; }},
        {"shine slant", [=](Node& n) { n.addComponent<Shine>().slant = nan; }},
    };
    // Each case starts from a new square, so one spoiled effect cannot hide another. The panel
    // itself must still draw red, and the pixel 6 px left of it must stay black.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node& node = redSquare();
        c.spoil(node);
        draw();
        expectColor(at(96, 54), {255, 0, 0, 255});
        expectColor(at(70, 54), {0, 0, 0, 255});
    }
    // The capture has to exist before the burst, whose refusal is what it should catch.
    test::LogCapture log;
    auto& sparks = redSquare().addComponent<ParticleBurst>();
    sparks.speed = nan;
    sparks.burst();
    EXPECT_EQ(sparks.liveCount(), 0u);
    EXPECT_TRUE(log.has("must be numbers"));
}

} // namespace
