/*
 * Turns a rig's setup pose and its keyed tracks into node transforms and image colours. setRig
 * builds the nodes in the rig's own order, so an index into its parts or slots also addresses
 * partNodes_ or slotColors_. Changing a track only alters its stored state; applyPose then works
 * the pose out afresh from the setup values, so nothing drifts between frames. Track times are
 * kept raw, and localTime clamps or wraps them for sampling.
 */
#include "engine/rig/RigPlayer.hpp"

#include "engine/motion/TimeEpsilon.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Image.hpp"

#include <cmath>

namespace engine {

void RigPlayer::setRig(std::shared_ptr<const RigData> rig) {
    for (auto& part : partNodes_) {
        if (part) part->destroy();
    }
    partNodes_.clear();
    // Tracks hold raw animation pointers got from the old rig, so none may outlive the swap below.
    tracks_.clear();
    rig_ = std::move(rig);
    if (!rig_) return;
    for (const auto& part : rig_->parts) {
        // A parent must come before its children in the rig: a part with parent 1 looks up
        // partNodes_[1], which has to be built already. A negative parent hangs the part on the
        // player's own node.
        Node& parent = part.parent < 0 ? node() : *partNodes_[static_cast<size_t>(part.parent)];
        Node& n = parent.addChild(part.name);
        // Positions are relative to the parent's pivot.
        Vec2 parentPivot = parent.rect().pivot;
        n.rect().anchorAt(parentPivot);
        n.rect().pivot = part.pivot;
        n.rect().sizeDelta = part.size;
        if (!part.image.empty()) n.addComponent<Image>(part.image);
        partNodes_.emplace_back(n);
    }
    slotColors_.clear();
    for (const auto& slot : rig_->slots) slotColors_.push_back(slot.color);
    applyPose();
}

bool RigPlayer::setAnimation(int track, std::string_view name, bool loop) {
    const RigAnimation* animation = rig_ ? rig_->animation(name) : nullptr;
    if (!animation) {
        Log::errorf("RigPlayer ", node().path(), ": no animation \"", name, "\"");
        return false;
    }
    if (track < 0) return false;
    // Starting track 2 on an empty player also creates tracks 0 and 1 with no animation, which the
    // other methods skip.
    if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(static_cast<size_t>(track) + 1);
    tracks_[static_cast<size_t>(track)] = {animation, 0, loop, false};
    applyPose();
    return true;
}

void RigPlayer::setTrackTime(int track, float seconds) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    Track& t = tracks_[static_cast<size_t>(track)];
    if (!t.animation) return;
    t.time = seconds;
    // Worked out anew on each jump: going back to 0.5 in a finished 2-second animation lets update
    // run it, and report its end, again.
    t.completed = !t.loop && seconds + kTimeEpsilon >= t.animation->duration;
    applyPose();
}

void RigPlayer::clearTrack(int track) {
    if (track >= 0 && static_cast<size_t>(track) < tracks_.size()) tracks_[static_cast<size_t>(track)] = {};
    applyPose();
}

void RigPlayer::clearTracks() {
    tracks_.clear();
    applyPose();
}

std::string RigPlayer::currentAnimation(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return {};
    const auto* a = tracks_[static_cast<size_t>(track)].animation;
    return a ? a->name : std::string{};
}

bool RigPlayer::isComplete(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return true;
    const Track& t = tracks_[static_cast<size_t>(track)];
    return !t.animation || t.completed;
}

float RigPlayer::animationDuration(std::string_view name) const {
    const RigAnimation* a = rig_ ? rig_->animation(name) : nullptr;
    return a ? a->duration : 0;
}

std::optional<Color> RigPlayer::slotColor(std::string_view slot) const {
    int index = rig_ ? rig_->slotIndex(slot) : -1;
    if (index < 0) return std::nullopt;
    return slotColors_[static_cast<size_t>(index)];
}

Node* RigPlayer::partNode(std::string_view part) const {
    int index = rig_ ? rig_->partIndex(part) : -1;
    return index < 0 ? nullptr : partNodes_[static_cast<size_t>(index)].get();
}

float RigPlayer::localTime(const Track& track) const {
    double duration = track.animation->duration;
    // A 2-second animation at time 5 gives 2 when it plays once, holding the last pose, and about
    // 1 when it loops. A zero duration stays out of fmod, which would give NaN.
    if (!track.loop || duration <= 0) return static_cast<float>(std::min(track.time, duration));
    return static_cast<float>(std::fmod(track.time + kTimeEpsilon, duration));
}

void RigPlayer::update(float dt) {
    for (size_t i = 0; i < tracks_.size(); ++i) {
        Track& t = tracks_[i];
        if (!t.animation || t.completed) continue;
        t.time += dt;
        if (!t.loop && t.time + kTimeEpsilon >= t.animation->duration) {
            t.completed = true;
            // completed is set before the call, so a listener may restart this track and its fresh
            // state stays. Nothing may use t afterwards, since setAnimation on a higher track can
            // reallocate tracks_.
            if (onComplete) onComplete(static_cast<int>(i), t.animation->name);
        }
    }
    applyPose();
}

void RigPlayer::applyPose() {
    if (!rig_) return;
    for (size_t i = 0; i < rig_->parts.size(); ++i) {
        const RigPart& part = rig_->parts[i];
        Vec2 position = part.position;
        float rotation = part.rotation;
        Vec2 scale = part.scale;
        for (const Track& track : tracks_) {
            if (!track.animation) continue;
            auto it = track.animation->parts.find(static_cast<int>(i));
            if (it == track.animation->parts.end()) continue;
            float time = localTime(track);
            const RigPartTimelines& t = it->second;
            // Each channel is replaced on its own, never summed over tracks. With a setup rotation
            // of 10, track 0 sampling 20 and track 1 sampling 5 give 15; if track 1 has no
            // rotation keys, 30 stays.
            if (!t.position.keys.empty()) position = part.position + t.position.sample(time);
            if (!t.rotation.keys.empty()) rotation = part.rotation + t.rotation.sample(time);
            if (!t.scale.keys.empty()) scale = part.scale * t.scale.sample(time);
        }
        if (Node* n = partNodes_[i].get()) {
            n->rect().anchoredPosition = position;
            n->rect().rotation = rotation;
            n->rect().scale = scale;
        }
    }
    for (size_t s = 0; s < rig_->slots.size(); ++s) {
        Color color = rig_->slots[s].color;
        for (const Track& track : tracks_) {
            if (!track.animation) continue;
            auto it = track.animation->slots.find(static_cast<int>(s));
            if (it != track.animation->slots.end()) color = it->second.sample(localTime(track));
        }
        slotColors_[s] = color;
    }
    for (size_t i = 0; i < rig_->parts.size(); ++i) {
        Node* part = partNodes_[i].get();
        Image* image = part ? part->getComponent<Image>() : nullptr;
        int slot = rig_->parts[i].slot;
        // Waits for the slot loop to settle the colours. A part with no slot is reset to the
        // default colour on each pose.
        if (image) image->color = slot < 0 ? Color{} : slotColors_[static_cast<size_t>(slot)];
    }
}

} // namespace engine
