/*
 * Drives timed animations from a scene's frame loop. Each tick hands its time step to the running
 * tweens, which wait out their delay, capture a start value, turn elapsed time into eased progress
 * and write the result through apply(). The runner's list owns the tweens while handles keep weak
 * pointers. Ending a tween sets a flag, and a tick prunes the list when it ends. The property
 * functions find the runner through a node's scene.
 */
#include "engine/motion/Tweens.hpp"

#include "engine/motion/TimeEpsilon.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Graphic.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/Scene.hpp"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {

TweenTarget::TweenTarget(Node& node) : key_(&node), node_(node) {}
// The key is the component's own address, so kill() with its node's address does not find this
// tween.
TweenTarget::TweenTarget(Component& component) : key_(&component), component_(component) {}

bool TweenTarget::alive() const { return node_ || component_; }

float Tween::easedAt(float progress, int loop) const {
    // Loops count from 0, so the odd ones run backwards: in loop 1 a progress of 0.25 is eased as
    // 0.75.
    bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    return applyEase(ease_, backwards ? 1 - progress : progress);
}


void Tween::advance(float dt) {
    elapsed_ += dt;
    // elapsed_ includes the delay. The start value is captured only after it, so it is the one the
    // property holds then.
    if (elapsed_ + kTimeEpsilon < delay_) return;
    if (!started_) {
        started_ = true;
        begin();
    }
    double t = elapsed_ - delay_;
    // Without a length there is nothing to divide by and the loop below could not shrink t, so
    // even an endless tween finishes at once.
    if (duration_ <= 0) {
        finish(true);
        return;
    }
    // Whole loops that ended during this step.
    while (t + kTimeEpsilon >= duration_) {
        // With a duration of 0.5, three loops and t at 1.2, two passes leave loop_ at 2 and t at
        // 0.2, a progress of 0.4. A negative loops_ never finishes here.
        ++loop_;
        if (loops_ >= 0 && loop_ >= loops_) {
            finish(true);
            return;
        }
        t -= duration_;
        // Taken off here as well, or the next frame would count the same loop again. The delay
        // stays in, so it is not repeated between loops.
        elapsed_ -= duration_;
    }
    float progress = static_cast<float>(t / duration_);
    apply(easedAt(progress, loop_), progress);
}

void Tween::finish(bool callComplete) {
    // kill() can complete a tween still in its delay; apply() then needs a start value first.
    if (!started_) {
        started_ = true;
        begin();
    }
    // An even number of yoyo loops ends where it began.
    int lastLoop = loops_ < 0 ? 0 : std::max(0, loops_ - 1);
    // Four yoyo loops give lastLoop 3, which is odd, so progress 1 is eased as 0. An endless tween
    // counts as loop 0 and is eased at 1.
    apply(easedAt(1, lastLoop), 1);
    // Set before the action runs, so that a kill() from inside it finds the tween no longer
    // running and cannot complete it twice.
    finished_ = true;
    if (callComplete && onComplete_) {
        auto action = std::move(onComplete_);
        action();
    }
}

TweenHandle& TweenHandle::ease(Ease ease) {
    if (auto t = tween_.lock()) t->ease_ = ease;
    return *this;
}
TweenHandle& TweenHandle::delay(float seconds) {
    if (auto t = tween_.lock()) t->delay_ = seconds;
    return *this;
}
TweenHandle& TweenHandle::loops(int count, LoopType type) {
    if (auto t = tween_.lock()) {
        t->loops_ = count;
        t->loopType_ = type;
    }
    return *this;
}
TweenHandle& TweenHandle::onComplete(std::function<void()> action) {
    if (auto t = tween_.lock()) t->onComplete_ = std::move(action);
    return *this;
}
TweenHandle& TweenHandle::id(const void* id) {
    if (auto t = tween_.lock()) t->id_ = id;
    return *this;
}
bool TweenHandle::isRunning() const {
    auto t = tween_.lock();
    return t && t->isRunning() && t->target().alive();
}
void TweenHandle::kill(bool complete) {
    auto t = tween_.lock();
    if (!t || !t->isRunning()) return;
    if (complete && t->target().alive()) t->finish(true);
    t->killed_ = true;
}

TweenHandle Tweens::add(std::shared_ptr<Tween> tween) {
    std::weak_ptr<Tween> weak = tween;
    tweens_.push_back(std::move(tween));
    return TweenHandle(weak);
}

void Tweens::kill(const void* targetOrId, bool complete) {
    // Completion actions may start new tweens of the same target: only those that exist now go.
    auto current = tweens_;
    for (auto& t : current) {
        // Tested per tween, because an earlier completion action may already have ended a later
        // one.
        if (!t->isRunning() || (t->target().key() != targetOrId && t->id() != targetOrId)) continue;
        if (complete && t->target().alive()) t->finish(true);
        t->killed_ = true;
    }
}

bool Tweens::isRunning(const void* targetOrId) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        // A target can die between ticks, before tick() has marked its tween, so liveness is asked
        // separately.
        return t->isRunning() && t->target().alive() && (t->target().key() == targetOrId || t->id() == targetOrId);
    });
}

TweenHandle Tweens::running(const void* targetOrId) const {
    for (const auto& t : tweens_) {
        if (t->isRunning() && t->target().alive() && (t->target().key() == targetOrId || t->id() == targetOrId)) {
            return TweenHandle(t);
        }
    }
    return {};
}

size_t Tweens::runningCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                             [](const auto& t) { return t->isRunning() && t->target().alive(); }));
}

void Tweens::killAll() {
    // The marks count outside a tick too: a kill() whose completion action leads here is walking
    // its own copy and skips what is marked.
    for (auto& t : tweens_) t->killed_ = true;
    // A tick under way still walks the list: it drops them itself when it ends.
    if (!ticking_) tweens_.clear();
}

void Tweens::tick(float dt) {
    // Tweens created by a completion action during this tick start on the next one. Nothing
    // leaves the list before the tick's end, so plain pointers stay valid while it grows.
    ticking_ = true;
    size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = tweens_[i].get();
        if (!t->isRunning()) continue;
        // Property setters hold plain references to their node or component, so a dead target has
        // to be caught before advance() calls them.
        if (!t->target().alive()) {
            t->killed_ = true;
            continue;
        }
        t->advance(dt);
    }
    ticking_ = false;
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->isRunning(); }),
                  tweens_.end());
}

namespace tween {
namespace {
Tweens* runnerOf(Node& node) {
    if (!node.scene()) {
        Log::errorf("Tween on a node outside any scene: ", node.name());
        return nullptr;
    }
    return &node.scene()->tweens();
}

template <typename V>
TweenHandle nodeTween(Node& node, std::function<V()> get, std::function<void(V)> set, V end, float duration) {
    auto* runner = runnerOf(node);
    return runner ? runner->to<V>(node, std::move(get), std::move(set), end, duration) : TweenHandle{};
}

// Offsets added to a property's start value, returning to 0 at the end.
class OffsetTween : public Tween {
public:
    using Offset = std::function<Vec2(float progress)>;
    OffsetTween(Node& node, Vec2& property, float duration, Offset offset)
        : Tween(node, duration), node_(node), property_(&property), offset_(std::move(offset)) {}

private:
    void begin() override { start_ = *property_; }
    // Works from raw progress, so easing does not shape the offset. Adding to the captured start
    // keeps offsets from piling up, and the plain zero at 1 puts that start back without rounding.
    void apply(float, float progress) override {
        if (node_) *property_ = start_ + (progress >= 1 ? Vec2{} : offset_(progress));
    }
    Ref<Node> node_;
    Vec2* property_;
    Vec2 start_{};
    Offset offset_;
};

TweenHandle offsetTween(Node& node, Vec2& property, float duration, OffsetTween::Offset offset) {
    auto* runner = runnerOf(node);
    if (!runner) return {};
    auto handle = runner->add(std::make_shared<OffsetTween>(node, property, duration, std::move(offset)));
    handle.ease(Ease::Linear);
    return handle;
}

OffsetTween::Offset shakeOffsets(float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    // Precomputed jitter points; the offset moves linearly between them.
    int points = std::max(2, static_cast<int>(std::round(duration * static_cast<float>(vibrato))));
    // The same arguments produce the same jitter each time, because the seed comes from the point
    // count and strength.
    std::mt19937 rng(static_cast<uint32_t>(points * 7919 + static_cast<int>(strength * 1000)));
    std::uniform_real_distribution<float> spread(-randomness, randomness);
    std::vector<Vec2> offsets;
    float angle = std::uniform_real_distribution<float>(0, 360)(rng);
    for (int i = 0; i < points; ++i) {
        float falloff = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(points) : 1;
        // Half a turn plus a random deviation throws each point to roughly the opposite side; a
        // randomness of 0 shakes along one line.
        angle += 180 + spread(rng);
        float r = angle * 3.14159265f / 180;
        offsets.push_back(Vec2{std::cos(r), std::sin(r)} * (strength * falloff));
    }
    offsets.push_back({});
    return [offsets](float progress) {
        // Six offsets make five stretches, so progress 0.5 gives position 2.5, halfway between
        // offsets 2 and 3.
        float pos = progress * static_cast<float>(offsets.size() - 1);
        size_t i = static_cast<size_t>(pos);
        if (i + 1 >= offsets.size()) return offsets.back();
        return lerp(offsets[i], offsets[i + 1], pos - static_cast<float>(i));
    };
}
} // namespace

TweenHandle anchoredPosition(Node& node, Vec2 end, float duration) {
    return nodeTween<Vec2>(node, [&node] { return node.rect().anchoredPosition; },
                           [&node](Vec2 v) { node.rect().anchoredPosition = v; }, end, duration);
}
TweenHandle anchoredX(Node& node, float end, float duration) {
    // Touches x alone, so it can run beside anchoredY, whereas anchoredPosition writes both axes.
    return nodeTween<float>(node, [&node] { return node.rect().anchoredPosition.x; },
                            [&node](float v) { node.rect().anchoredPosition.x = v; }, end, duration);
}
TweenHandle anchoredY(Node& node, float end, float duration) {
    return nodeTween<float>(node, [&node] { return node.rect().anchoredPosition.y; },
                            [&node](float v) { node.rect().anchoredPosition.y = v; }, end, duration);
}
TweenHandle localPosition(Node& node, Vec2 end, float duration) {
    // Shifts the anchored position by the distance the pivot must travel: local 110 to 120 with
    // anchored 10 ends at 20. This end is fixed now, even if a delay follows.
    Vec2 anchoredEnd = node.rect().anchoredPosition + (end - node.rect().localPosition);
    return anchoredPosition(node, anchoredEnd, duration);
}
TweenHandle scale(Node& node, Vec2 end, float duration) {
    return nodeTween<Vec2>(node, [&node] { return node.rect().scale; }, [&node](Vec2 v) { node.rect().scale = v; },
                           end, duration);
}
// Blends the plain numbers: 350 to 10 turns back through 180 instead of taking the short way
// round.
TweenHandle rotation(Node& node, float degrees, float duration) {
    return nodeTween<float>(node, [&node] { return node.rect().rotation; },
                            [&node](float v) { node.rect().rotation = v; }, degrees, duration);
}
TweenHandle size(Node& node, Vec2 end, float duration) {
    return nodeTween<Vec2>(node, [&node] { return node.rect().size(); }, [&node](Vec2 v) { node.setSize(v); }, end,
                           duration);
}
TweenHandle width(Node& node, float end, float duration) {
    return nodeTween<float>(node, [&node] { return node.rect().rect.w; }, [&node](float v) { node.setWidth(v); },
                            end, duration);
}
TweenHandle height(Node& node, float end, float duration) {
    return nodeTween<float>(node, [&node] { return node.rect().rect.h; }, [&node](float v) { node.setHeight(v); },
                            end, duration);
}
TweenHandle fade(Group& group, float end, float duration) {
    auto* runner = runnerOf(group.node());
    if (!runner) return {};
    return runner->to<float>(group, [&group] { return group.alpha; }, [&group](float v) { group.alpha = v; }, end,
                             duration);
}
TweenHandle color(Graphic& graphic, Color end, float duration) {
    auto* runner = runnerOf(graphic.node());
    if (!runner) return {};
    return runner->to<Color>(graphic, [&graphic] { return graphic.color; }, [&graphic](Color c) { graphic.color = c; },
                             end, duration);
}
TweenHandle value(Component& owner, float from, float to, float duration, std::function<void(float)> set) {
    auto* runner = runnerOf(owner.node());
    if (!runner) return {};
    set(from);
    // Getter and setter share this float, so changeEndValue() carries on from the last value set.
    // The call above passes on `from` without waiting for a delay.
    auto current = std::make_shared<float>(from);
    return runner->to<float>(owner, [current] { return *current; },
                             [current, set = std::move(set)](float v) {
                                 *current = v;
                                 set(v);
                             },
                             to, duration);
}

TweenHandle punchScale(Node& node, Vec2 punch, float duration, int vibrato, float elasticity) {
    float swings = std::max(1.f, duration * static_cast<float>(vibrato));
    return offsetTween(node, node.rect().scale, duration, [punch, swings, elasticity](float p) {
        // A sine swing whose amplitude decays to nothing; elasticity sets how far it swings back.
        float phase = p * swings * 3.14159265f;
        // With 5 swings and elasticity 0.5, p at 0.1 gives a sine of 1 and an offset of 0.9 times
        // the punch; p at 0.3 gives -1 and -0.35 times.
        float s = std::sin(phase);
        float amplitude = (1 - p);
        if (s < 0) amplitude *= elasticity;
        return punch * (s * amplitude);
    });
}
TweenHandle shakeScale(Node& node, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    // The jitter is computed now, not when the tween begins, so looping replays it.
    return offsetTween(node, node.rect().scale, duration, shakeOffsets(duration, strength, vibrato, randomness, fadeOut));
}
TweenHandle shakeAnchored(Node& node, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return offsetTween(node, node.rect().anchoredPosition, duration,
                       shakeOffsets(duration, strength, vibrato, randomness, fadeOut));
}
} // namespace tween

} // namespace engine
