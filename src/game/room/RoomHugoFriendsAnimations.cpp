/*
 * Plays the idle animations of the friends, copies the room light's alpha to the lamp's beam and
 * shakes the figures. Each of these runs by itself: three endless timers, a per-frame update, and
 * a shake routine that exists only between StartShakeUV and StopShakeUV. The timers and the shake
 * look at which friends are enabled, which UpdateActiveHugoLayer sets from the room model when it
 * is called.
 */
#include "game/room/RoomHugoFriendsAnimations.hpp"

#include "engine/render/Image.hpp"
#include "engine/scene/Scene.hpp"
#include "game/room/RoomLayers.hpp"

#include <cmath>

namespace game {

void RoomHugoFriendsAnimations::UpdateActiveHugoLayer() {
    const int running = room_.activeFriendCount();
    for (int i = 0; i < 3; ++i) {
        engine::RigPlayer* player = friends[i].get();
        if (!player) continue;
        const bool on = i < running;
        player->node().setActive(on);
        player->setEnabled(on);
    }
}

engine::Node* RoomHugoFriendsAnimations::figure(int index) const {
    if (index == 3) return uvCarrier.get();
    engine::RigPlayer* player = friends[index].get();
    return player ? &player->node() : nullptr;
}

void RoomHugoFriendsAnimations::start() {
    for (int i = 0; i < 4; ++i) {
        // Taken once: a figure moved later still goes back to this position when a shake is
        // stopped.
        if (engine::Node* f = figure(i)) rest_[i] = f->rect().anchoredPosition;
    }
    startRoutine(idleTimer(0, min01Delay, max01Delay, "animation"));
    startRoutine(idleTimer(1, min02Delay, max02Delay, "idle"));
    startRoutine(idleTimer(2, min03Delay, max03Delay, "animation"));
    startRoutine(findUvLight());
}

engine::Routine RoomHugoFriendsAnimations::idleTimer(int index, float minDelay, float maxDelay, const char* animation) {
    // The distribution needs its upper bound to be at least the lower one, hence the max.
    std::uniform_real_distribution<float> pause(minDelay, std::max(minDelay, maxDelay));
    while (true) {
        // The timer keeps running for a hidden friend and only skips the animation, so a friend
        // shown again joins in at its next turn.
        if (engine::RigPlayer* player = friends[index].get(); player && player->isActiveAndEnabled()) {
            player->setAnimation(0, animation, false);
        }
        co_await engine::wait(pause(random_));
    }
}

// A frame after the start, when the room's figures have all been built.
engine::Routine RoomHugoFriendsAnimations::findUvLight() {
    co_await engine::nextFrame();
    engine::Node* carrier = uvCarrier.get();
    engine::Node* beam = carrier ? carrier->child(0) : nullptr;
    if (engine::Image* image = beam ? beam->getComponent<engine::Image>() : nullptr) uvLight_ = *image;
}

void RoomHugoFriendsAnimations::update(float) {
    engine::Image* beam = uvLight_.get();
    engine::RigPlayer* light = lightAnimation.get();
    if (!beam || !light || !beam->isActiveAndEnabled()) return;
    const std::optional<engine::Color> slot = light->slotColor("UV-light");
    // Replaces the beam's whole colour with white, and only when the alpha differs.
    if (slot && beam->color.a != slot->a) beam->color = engine::Color{1, 1, 1, slot->a};
}

void RoomHugoFriendsAnimations::StartShakeUV() {
    // A second routine would overwrite the handle, and StopShakeUV could then no longer stop the
    // first.
    if (!shaking()) shake_ = startRoutine(ShakeUV());
}

void RoomHugoFriendsAnimations::StopShakeUV() {
    stopRoutine(shake_);
    shakeValues = {};
    placeFigures({});
}

engine::Routine RoomHugoFriendsAnimations::ShakeUV() {
    while (true) {
        const double t = scene() ? scene()->time() : 0.0;
        // Before shakePosM, x stays within 0.003 and y within 0.0025 of rest. At 60 frames a
        // second y's phase advances by about 16.7 radians a frame, so it jumps about, while x's
        // advances by about 0.83.
        shakeValues = {float(std::sin(50 * t) * 0.25 * 0.012), float(std::cos(1000 * t) * 0.25 * 0.01)};
        placeFigures(shakeValues * shakePosM);
        co_await engine::nextFrame();
    }
}

void RoomHugoFriendsAnimations::placeFigures(engine::Vec2 offset) {
    for (int i = 0; i < 4; ++i) {
        engine::Node* f = figure(i);
        engine::RigPlayer* player = i < 3 ? friends[i].get() : nullptr;
        // The offset is added to the rest position, never to the current one, so the shake cannot
        // drift.
        if (f && (i == 3 || (player && player->enabled()))) f->rect().anchoredPosition = rest_[i] + offset;
    }
}

} // namespace game
