#pragma once
// The scene's tween runner, and the tweens of node and group properties.
#include "engine/motion/Tween.hpp"

#include <vector>

namespace engine {

class Graphic;
class Group;

class Tweens {
public:
    TweenHandle add(std::shared_ptr<Tween> tween);

    template <typename V>
    TweenHandle to(TweenTarget target, std::function<V()> get, std::function<void(V)> set, V end, float duration) {
        return add(std::make_shared<ValueTween<V>>(std::move(target), std::move(get), std::move(set), end, duration));
    }

    // By target or by id. `complete` jumps to the end values and runs the completion actions.
    void kill(const void* targetOrId, bool complete = false);
    void complete(const void* targetOrId) { kill(targetOrId, true); }
    bool isRunning(const void* targetOrId) const;
    // The first running tween of a target or id (an empty handle when none runs).
    TweenHandle running(const void* targetOrId) const;
    size_t runningCount() const;
    void killAll();

    // Advances every tween by dt, in the order they were created.
    void tick(float dt);

private:
    std::vector<std::shared_ptr<Tween>> tweens_;
    bool ticking_ = false;
};

// Tweens of common properties. Each belongs to the node (or group) it animates.
namespace tween {
TweenHandle anchoredPosition(Node& node, Vec2 end, float duration);
TweenHandle anchoredX(Node& node, float end, float duration);
TweenHandle anchoredY(Node& node, float end, float duration);
// The position of the pivot in the parent's space.
TweenHandle localPosition(Node& node, Vec2 end, float duration);
TweenHandle scale(Node& node, Vec2 end, float duration);
TweenHandle rotation(Node& node, float degrees, float duration);
// The size along the current anchors.
TweenHandle size(Node& node, Vec2 end, float duration);
TweenHandle width(Node& node, float end, float duration);
TweenHandle height(Node& node, float end, float duration);
TweenHandle fade(Group& group, float end, float duration);
// A drawable's colour (its alpha included); the tween belongs to the drawable.
TweenHandle color(Graphic& graphic, Color end, float duration);
TweenHandle value(Component& owner, float from, float to, float duration, std::function<void(float)> set);
// Scale kicked by `punch` and swinging back to where it was, `vibrato` swings per second, each
// swing `elasticity` (0..1) as far as the one before reaches back.
TweenHandle punchScale(Node& node, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
// Scale jittered by up to `strength`, `vibrato` changes per second, directions varied by up to
// `randomness` degrees, fading to nothing when `fadeOut`; back to the start value at the end.
TweenHandle shakeScale(Node& node, float duration, float strength, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true);
TweenHandle shakeAnchored(Node& node, float duration, float strength, int vibrato = 10, float randomness = 90,
                          bool fadeOut = true);
} // namespace tween

} // namespace engine
