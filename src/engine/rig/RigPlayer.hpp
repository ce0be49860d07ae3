#pragma once
// Plays a rig's animations on its node: one child node per part (with its picture), posed every
// frame from the setup pose and the animation tracks. Higher tracks override what lower tracks key.
#include "engine/rig/RigData.hpp"
#include "engine/scene/Node.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class RigPlayer : public Component {
public:
    // Builds the part nodes; a player without a rig plays nothing (every call logs and returns).
    void setRig(std::shared_ptr<const RigData> rig);
    const RigData* rig() const { return rig_.get(); }

    // Starts `name` on `track` from its beginning; false (and a log line) when the rig lacks it.
    bool setAnimation(int track, std::string_view name, bool loop);
    // Jumps `track` to `seconds` into its animation (posing at once, reporting no completion).
    void setTrackTime(int track, float seconds);
    void clearTrack(int track);
    void clearTracks();
    // The animation playing on `track`, or empty.
    std::string currentAnimation(int track) const;
    bool isComplete(int track) const;

    bool hasAnimation(std::string_view name) const { return rig_ && rig_->animation(name); }
    // Length in seconds; 0 for a missing animation.
    float animationDuration(std::string_view name) const;
    // The slot's current colour (its alpha is the slot's alpha); none when the rig has no such slot.
    std::optional<Color> slotColor(std::string_view slot) const;
    Node* partNode(std::string_view part) const;

    // Called when a non-looping animation reaches its end, with the track and the animation's name.
    std::function<void(int, const std::string&)> onComplete;

    // Poses the parts for the current track times (also done every frame by update).
    void applyPose();

protected:
    void update(float dt) override;

private:
    struct Track {
        const RigAnimation* animation = nullptr;
        double time = 0;
        bool loop = false;
        bool completed = false;
    };
    float localTime(const Track& track) const;

    std::shared_ptr<const RigData> rig_;
    std::vector<Ref<Node>> partNodes_;
    std::vector<Color> slotColors_;
    std::vector<Track> tracks_;
};

} // namespace engine
