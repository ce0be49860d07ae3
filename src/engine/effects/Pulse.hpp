#pragma once
// Breathing: the node's scale, its group's opacity and, optionally, its Shadow's offset swing
// from where they were at `play()` to a peak and back, one breath every `period` seconds, until
// `stop()` puts them back. Hiding the node stops it the same way; showing it again breathes on.
//
//   auto& pulse = icon.addComponent<Pulse>();
//   pulse.peakScale = {1.08f, 1.08f};
//   pulse.play();
#include "engine/scene/Node.hpp"

#include <optional>

namespace engine {

class Group;

class Pulse : public Component {
public:
    float period = 1.4f;           // seconds a breath
    Vec2 peakScale{1.06f, 1.06f};  // times the resting scale
    float peakAlpha = 1;           // times the resting group opacity (a Group is added if needed)
    std::optional<Vec2> peakShadowOffset; // the node's Shadow's offset at the peak

    // Not `start`: that name is the scene's first-frame hook, which would set every pulse breathing.
    void play();
    // Ends the breathing and puts scale, opacity and shadow offset back to their resting values.
    void stop();
    bool running() const { return running_; }
    // 0 at rest, 1 at the peak.
    float breath() const { return breath_; }

protected:
    void update(float dt) override;
    void onDisable() override;
    void onEnable() override;

private:
    void apply();

    bool running_ = false;
    bool resume_ = false; // stopped by being hidden
    float phase_ = 0; // breaths since the start
    float breath_ = 0;
    Vec2 restScale_;
    float restAlpha_ = 1;
    Vec2 restShadowOffset_;
};

} // namespace engine
