#include "game/scenery/ColorFlickeringAnim.hpp"

#include "engine/render/Graphic.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"

namespace game {

float ColorFlickeringAnim::draw() {
    if (random) return random();
    return std::uniform_real_distribution<float>(0.f, 1.f)(engine_);
}

void ColorFlickeringAnim::start() {
    sprite = node().getComponent<engine::Graphic>();
    if (sprite) {
        startColor = sprite->color;
        startAlpha = sprite->color.a;
    }
    phase = draw();
}

void ColorFlickeringAnim::update(float) {
    if (scene()) Flicker(static_cast<float>(scene()->time()));
}

void ColorFlickeringAnim::Flicker(float time) {
    float w = lastalpha;
    // Until the first change the factor is 0: a light that starts early is dark for a moment.
    if (time + phase - lastTime > frequency) {
        lastTime = time + phase;
        w = (1 - draw()) * amplitude + offset;
        lastalpha = w;
    }
    if (sprite) sprite->color = {startColor.r, startColor.g, startColor.b, startAlpha * w};
}

} // namespace game
