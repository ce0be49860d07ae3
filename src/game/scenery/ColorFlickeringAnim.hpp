#pragma once
// A flickering light: the picture's opacity jumps to a new random factor of its start opacity
// every `frequency` seconds, between offset and offset + amplitude (0.75..1 by default).
#include "engine/math/Math.hpp"
#include "engine/scene/Component.hpp"

#include <functional>
#include <random>

namespace engine {
class Graphic;
}

namespace game {

class ColorFlickeringAnim : public engine::Component {
public:
    enum class enWaveFunctions { sinus = 0, triangle = 1, square = 2, sawtooth = 3, inverted_saw = 4, noise = 5 };
    enum class enColorchannels { all = 0, red = 1, blue = 2, green = 3 };

    float offset = 0.75f, amplitude = 0.25f;
    // Seconds between changes.
    float frequency = 0.5f;
    // Kept with the light for the scenes; the flicker is always noise on the opacity.
    enWaveFunctions waveFunction = enWaveFunctions::noise;
    enColorchannels colorChannel = enColorchannels::all;
    bool affectsIntensity = true;

    // Numbers in 0..1; a seeded engine unless a test gives its own.
    std::function<float()> random;

    // Run-time values, from the first frame on.
    engine::Graphic* sprite = nullptr;
    engine::Color startColor{};
    float startAlpha = 1, phase = 0, lastTime = 0, lastalpha = 0;

    // One frame at `time` seconds since the game started.
    void Flicker(float time);

protected:
    void start() override;
    void update(float dt) override;

private:
    float draw();
    std::minstd_rand engine_{std::random_device{}()};
};

} // namespace game
