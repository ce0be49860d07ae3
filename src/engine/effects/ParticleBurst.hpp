#pragma once
// A small burst of soft, glowing dots thrown out from the node's pivot, slowing, falling a little
// and fading as they shrink. The process-wide switch (the game's "particles" setting) turns every
// burst off: `burst` then throws nothing and dots in flight vanish on the next frame.
//
//   auto& sparks = star.addComponent<ParticleBurst>();
//   sparks.burst();                              // `count` dots, in the palette's light colours
//   ParticleBurst::setEnabledEverywhere(false);   // the player switched particles off
#include "engine/render/Graphic.hpp"

#include <random>
#include <vector>

namespace engine {

class ParticleBurst : public Graphic {
public:
    ParticleBurst();

    int count = 28;
    float speed = 420;      // node units per second at the start, varied by a third either way
    float lifetime = 0.9f;  // seconds, varied by a quarter
    float size = 18;        // node units across at the start
    float gravity = -520;   // node units per second², y up
    float drag = 2.2f;      // per second: the share of speed lost
    std::vector<Color> colors; // picked at random per dot; `color` (Graphic) tints them all

    // Throws `count` dots (none while bursts are switched off everywhere).
    void burst();
    size_t liveCount() const { return dots_.size(); }

    static void setEnabledEverywhere(bool on);
    static bool enabledEverywhere();

    void draw(DrawContext& ctx) override;

protected:
    void update(float dt) override;

private:
    struct Dot {
        Vec2 position, velocity;
        float age, life, size;
        Color color;
    };
    std::vector<Dot> dots_;
    std::minstd_rand random_{7}; // seeded: the same burst every run, for tests and screenshots
};

} // namespace engine
