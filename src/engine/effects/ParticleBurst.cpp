/*
 * Keeps one list of dots that `burst` appends to, `update` moves and prunes, and `draw` paints as
 * soft rects, so a new burst can start while an earlier one is still in flight. The process-wide
 * switch is checked on throwing and on updating.
 */
#include "engine/effects/ParticleBurst.hpp"

#include "engine/effects/SoftShape.hpp"
#include "engine/platform/Log.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

bool everywhere = true;

} // namespace

ParticleBurst::ParticleBurst()
    : colors{Color::rgb(0x6BE9BE), Color::rgb(0xD5E26C), Color::rgb(0xBAFBFF)} {}

void ParticleBurst::setEnabledEverywhere(bool on) { everywhere = on; }
bool ParticleBurst::enabledEverywhere() { return everywhere; }

void ParticleBurst::burst() {
    if (!everywhere || colors.empty()) return;
    // One NaN or infinity makes the whole sum non-finite, so a single test covers all five.
    if (!std::isfinite(speed + lifetime + size + gravity + drag)) {
        Log::errorf("ParticleBurst: speed, lifetime, size, gravity and drag must be numbers; no burst | ", node().path());
        return;
    }
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < count; ++i) {
        // Evenly round the circle, each a little off, so no side comes out bare.
        float angle = 2 * std::numbers::pi_v<float> * (float(i) + unit(random_)) / float(std::max(count, 1));
        // The factor runs from 0.67 to 1.33, so a speed of 420 gives about 281 to 559.
        float v = speed * (0.67f + 0.66f * unit(random_));
        // The modulo on the colour index covers a random value so near 1 that the product rounds
        // up to `colors.size()`.
        dots_.push_back({{0, 0},
                         {std::cos(angle) * v, std::sin(angle) * v},
                         0,
                         lifetime * (0.75f + 0.5f * unit(random_)),
                         size * (0.6f + 0.8f * unit(random_)),
                         colors[size_t(unit(random_) * float(colors.size())) % colors.size()]});
    }
}

void ParticleBurst::update(float dt) {
    if (!everywhere) {
        dots_.clear();
        return;
    }
    // Exponential decay makes the slowing independent of the frame rate: two half steps keep the
    // same share as one whole step. At a drag of 2.2 about 11 % of the speed is left after a
    // second.
    const float keep = std::exp(-drag * dt);
    for (Dot& d : dots_) {
        d.age += dt;
        d.velocity = d.velocity * keep + Vec2{0, gravity * dt};
        d.position += d.velocity * dt;
    }
    std::erase_if(dots_, [](const Dot& d) { return d.age >= d.life; });
}

void ParticleBurst::draw(DrawContext& ctx) {
    for (const Dot& d : dots_) { // node space has its origin at the pivot, where dots start
        float t = std::clamp(d.age / d.life, 0.f, 1.f);
        Color c = d.color * ctx.tint;
        // Opacity falls faster than size: halfway through its life a dot has a quarter of its
        // alpha but 70 % of its width.
        c.a *= (1 - t) * (1 - t);
        float s = d.size * (1 - 0.6f * t);
        Vec2 p = d.position;
        // A bright core, half the dot, and a soft fade around it.
        appendSoftRect(ctx.list, node().world(), {p.x - s / 4, p.y - s / 4, s / 2, s / 2}, s / 4, s / 4, c);
    }
}

} // namespace engine
