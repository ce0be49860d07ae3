#pragma once
// Tweens: values animated over a duration with an easing, loops, a delay and a completion action.
// Every tween has a target (the node or component it animates); when the target is destroyed the
// tween dies with it, and all tweens of a target (or of an id shared by several) can be killed,
// completed or asked about at once.
#include "engine/math/Math.hpp"
#include "engine/motion/Ease.hpp"
#include "engine/scene/Ref.hpp"

#include <functional>
#include <memory>

namespace engine {

class Node;
class Component;

enum class LoopType { Restart, Yoyo };

// What a tween animates: its identity for kill/complete and its liveness.
class TweenTarget {
public:
    TweenTarget(Node& node);
    TweenTarget(Component& component);
    const void* key() const { return key_; }
    bool alive() const;

private:
    const void* key_;
    Ref<Node> node_;
    Ref<Component> component_;
};

class Tween {
public:
    explicit Tween(TweenTarget target, float duration) : target_(std::move(target)), duration_(duration) {}
    virtual ~Tween() = default;

    const TweenTarget& target() const { return target_; }
    const void* id() const { return id_; }
    bool isRunning() const { return !finished_ && !killed_; }

private:
    friend class Tweens;
    friend class TweenHandle;
    // Capture the start value (when the delay is over).
    virtual void begin() = 0;
    // Set the value for eased progress `k` (0 = start, 1 = end; may overshoot).
    virtual void apply(float k, float rawProgress) = 0;

    void advance(float dt);
    void finish(bool callComplete);
    float easedAt(float progress, int loop) const;

    TweenTarget target_;
    float duration_;
    float delay_ = 0;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1; // -1: endless
    LoopType loopType_ = LoopType::Restart;
    std::function<void()> onComplete_;
    const void* id_ = nullptr;

    double elapsed_ = 0;
    int loop_ = 0;
    bool started_ = false;
    bool finished_ = false;
    bool killed_ = false;

protected:
    // For redirects: restart from the current value towards a new end.
    void restartFromCurrent() {
        started_ = false;
        elapsed_ = 0;
        loop_ = 0;
    }
};

template <typename V> class ValueTween : public Tween {
public:
    ValueTween(TweenTarget target, std::function<V()> get, std::function<void(V)> set, V end, float duration)
        : Tween(std::move(target), duration), get_(std::move(get)), set_(std::move(set)), to_(end) {}

    // Redirects the tween to a new end value, starting again from the current value.
    void changeEndValue(V end) {
        to_ = end;
        restartFromCurrent();
    }

private:
    void begin() override { from_ = get_(); }
    void apply(float k, float) override { set_(from_ + (to_ - from_) * k); }

    std::function<V()> get_;
    std::function<void(V)> set_;
    V from_{};
    V to_;
};

// Chaining access to a tween that may already be gone (then every call does nothing).
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    TweenHandle& ease(Ease ease);
    TweenHandle& delay(float seconds);
    // `count` -1 loops forever.
    TweenHandle& loops(int count, LoopType type = LoopType::Restart);
    TweenHandle& onComplete(std::function<void()> action);
    // A shared id lets a screen kill all of its tweens whatever they animate.
    TweenHandle& id(const void* id);

    bool isRunning() const;
    void kill(bool complete = false);
    template <typename V> void changeEndValue(V end) {
        if (auto t = tween_.lock()) {
            if (auto* typed = dynamic_cast<ValueTween<V>*>(t.get()); typed && t->isRunning()) typed->changeEndValue(end);
        }
    }

private:
    std::weak_ptr<Tween> tween_;
};

} // namespace engine
