#pragma once
// Hugo's chicken friends: the first, the first two or all three play by his kindness stage, each on
// an idle timer of its own with a random pause; the fourth figure carries the ultraviolet lamp whose
// beam follows the room light's "UV-light" slot; all four tremble while the room shakes (ShakeUV).
#include "engine/math/Math.hpp"
#include "engine/motion/Routine.hpp"
#include "engine/rig/RigPlayer.hpp"
#include "engine/scene/Ref.hpp"

#include <random>

namespace engine {
class Image;
}

namespace game {

class RoomLayers;

class RoomHugoFriendsAnimations : public engine::Component {
public:
    // `seed` picks the pauses: the same room every run, for tests and screenshots.
    explicit RoomHugoFriendsAnimations(const RoomLayers& room, unsigned seed = 5) : room_(room), random_(seed) {}

    engine::Ref<engine::RigPlayer> friends[3];
    // The UV lamp's carrier; its child 0 is the beam.
    engine::Ref<engine::Node> uvCarrier;
    // The room light, whose "UV-light" slot sets the beam's alpha.
    engine::Ref<engine::RigPlayer> lightAnimation;

    // Seconds between the starts of each friend's animation (scene content).
    float min01Delay = 3, max01Delay = 6, min02Delay = 4, max02Delay = 7, min03Delay = 3.5f, max03Delay = 6.5f;
    // Reference units per unit of the shake's offset.
    float shakePosM = 1;
    // The offset of the running shake (zero while none runs).
    engine::Vec2 shakeValues{};

    // Shows and runs exactly the friends the room's kindness stage asks for.
    void UpdateActiveHugoLayer();
    // The tremble of all four figures about their rest positions, until stopped.
    void StartShakeUV();
    void StopShakeUV();
    bool shaking() const { return isRunning(shake_); }

protected:
    void start() override;
    void update(float dt) override;

private:
    engine::Routine idleTimer(int index, float minDelay, float maxDelay, const char* animation);
    engine::Routine ShakeUV();
    engine::Routine findUvLight();
    void placeFigures(engine::Vec2 offset);
    engine::Node* figure(int index) const;

    const RoomLayers& room_;
    std::minstd_rand random_;
    engine::Vec2 rest_[4]{};
    engine::Ref<engine::Image> uvLight_;
    engine::RoutineHandle shake_;
};

} // namespace game
