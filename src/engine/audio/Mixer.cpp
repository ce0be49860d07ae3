/*
 * Turns calls on AudioSource handles and group parameters into queued commands, then plays them
 * back as mixed stereo. A call updates the game thread's own record and posts a command; `render`
 * applies the queue in order, works out the group gains, adds up the voices and publishes where
 * each one stands. Sources and groups are known by index, and both threads append them in the same
 * order, so an id means the same on either side. Positioning commands carry a generation number: a
 * published status counts for a source once its generation matches the last one asked for, and
 * until then the handle answers from its own record.
 */
#include "engine/audio/Mixer.hpp"

#include "engine/platform/Log.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Clip frames a voice keeps decoded ahead; bounds how far one mixing chunk can reach.
constexpr int kWindowFrames = 4096;
// Upper limit of output frames mixed per `fill`; clips with a very high sample rate get fewer, so
// that their frames still fit the window.
constexpr int kChunkFrames = 512;

// Exactly 0 at or below the silence level, which lets `render` test for silence with `== 0`.
// Otherwise -20 dB gives 0.1 and 0 dB gives 1.
float gainOf(float dB) { return dB <= Mixer::kSilencedB ? 0.f : std::pow(10.f, dB / 20.f); }

} // namespace

// One struct serves all kinds, and each kind fills in just the fields it needs. Readers and voices
// are created by the caller and travel here by ownership, so the audio thread has only to move
// them into place.
struct Mixer::Command {
    enum class Kind { AddVoice, AddGroup, SetLevel, SetClip, SetLoop, Play, Stop, Pause, Resume, SetTime };
    explicit Command(Kind k) : kind(k) {}
    Kind kind;
    int target = 0; // source or group
    uint64_t generation = 0;
    double time = 0;
    float level = 0;
    int parent = -1;
    bool loop = false;
    ClipPtr clip;
    std::unique_ptr<ClipReader> reader;
    std::unique_ptr<Voice> voice;
};

// A source as the mixing thread plays it.
struct Mixer::Voice {
    int group = 0;
    ClipPtr clip;
    std::unique_ptr<ClipReader> reader;
    bool loop = false;
    bool playing = false;
    bool paused = false;
    double position = 0; // in clip frames
    uint64_t generation = 0;
    float gain = -1; // last applied; negative until the first mix after a start
    // Decoded frames [windowStart, windowStart + windowCount) as stereo; frames past the clip's
    // end are those after a loop's wrap (or silence), so interpolation runs across the seam.
    std::vector<float> window = std::vector<float>(2 * kWindowFrames);
    int64_t windowStart = 0;
    int windowCount = 0;

    // Holds the position between 0 and the last frame: in a clip of 48000 frames, 60000 becomes
    // 47999. Without a clip, or with an empty one, it is 0. The emptied window makes the next
    // `fill` decode from the new place.
    void rewind(double frame) {
        position = std::clamp(frame, 0.0, double(std::max<int64_t>(clip ? clip->frames() - 1 : 0, 0)));
        windowCount = 0;
    }

    // Makes the window hold `count` frames from `first`, reading on from what it already has.
    void fill(int64_t first, int count) {
        const int64_t length = clip->frames();
        // Starts afresh after a jump backwards or over a gap. Otherwise the overlap is kept: a
        // window of frames 100 to 199 asked for 150 drops 50 frames, moves the rest to the front
        // and reads on from 200.
        if (windowCount == 0 || first < windowStart || first > windowStart + windowCount) {
            windowStart = first;
            windowCount = 0;
        } else if (first > windowStart) {
            int drop = int(first - windowStart);
            std::memmove(window.data(), window.data() + 2 * drop, sizeof(float) * 2 * size_t(windowCount - drop));
            windowCount -= drop;
            windowStart = first;
        }
        while (windowCount < count) {
            int64_t next = windowStart + windowCount;
            float* out = window.data() + 2 * windowCount;
            int wanted = count - windowCount;
            // Past the end of a clip that does not loop there is nothing to read, but
            // interpolating its last frame still needs a neighbour, so silence fills the rest.
            if (next >= length && !loop) {
                std::fill(out, out + 2 * wanted, 0.f);
                windowCount = count;
                break;
            }
            // Each read stops at the clip's end and the next one begins at its start. With 1000
            // frames, 30 wanted from 990 become a read of 990 to 999 and one of 0 to 19.
            int64_t frame = next % length;
            int take = int(std::min<int64_t>(wanted, length - frame));
            reader->read(frame, take, out);
            windowCount += take;
        }
    }

    // Moves on by `frames` output frames without mixing anything.
    void skip(int frames) {
        const double length = double(clip->frames());
        const double end = position + frames * double(clip->sampleRate()) / kSampleRate;
        if (end < length) {
            position = end;
            windowCount = 0;
        } else if (loop) {
            rewind(std::fmod(end, length));
        } else {
            playing = false;
            rewind(0);
        }
    }

    // Adds `frames` output frames, the gain moving linearly from `from` to `to` across them.
    void mix(float* out, int frames, float from, float to) {
        const double step = double(clip->sampleRate()) / kSampleRate;
        const int64_t length = clip->frames();
        // A chunk needs about `chunk * step` clip frames plus the neighbour for interpolation,
        // which must not exceed the window. At step 8 the limit is 4094 / 8, so 511 frames instead
        // of 512.
        const int chunkCap = std::max(1, std::min(kChunkFrames, int((kWindowFrames - 2) / step)));
        int done = 0;
        while (done < frames && playing) {
            int chunk = std::min(frames - done, chunkCap);
            // A chunk never runs past the clip's end, where the voice wraps or stops.
            chunk = std::min(chunk, std::max(1, int(std::ceil((double(length) - position) / step))));
            // The range includes the frame after the last sample point. From position 10.25 at
            // step 1, three output frames read up to 12.25 and therefore need clip frames 10 to
            // 13.
            int64_t first = int64_t(position);
            int64_t last = int64_t(position + (chunk - 1) * step) + 1;
            fill(first, int(last - first + 1));
            for (int k = 0; k < chunk; ++k) {
                double p = position + k * step;
                int64_t i = int64_t(p);
                float f = float(p - double(i));
                const float* a = window.data() + 2 * (i - windowStart);
                // Counted over the whole call and not per chunk, so the ramp has no steps at chunk
                // borders. From 1 to 0 over 480 frames, frame 240 gets 0.5; the target itself is
                // reached at the start of the next call.
                float g = from + (to - from) * float(done + k) / float(frames);
                out[2 * (done + k)] += (a[0] + (a[2] - a[0]) * f) * g;
                out[2 * (done + k) + 1] += (a[1] + (a[3] - a[1]) * f) * g;
            }
            position += chunk * step;
            done += chunk;
            if (position >= double(length)) {
                if (loop) {
                    // The window already holds the frames after the wrap; only its numbering moves.
                    while (position >= double(length)) {
                        // Both move by the same amount, so their distance and the window's content
                        // stay valid. With 1000 frames, position 1000.4 and window start 600
                        // become 0.4 and -400; the next `fill` drops the frames before 0.
                        position -= double(length);
                        windowStart -= length;
                    }
                } else {
                    playing = false;
                    rewind(0);
                }
            }
        }
    }
};

// Room up front, so that adding up to 16 groups and 32 voices does not reallocate these vectors
// during `render`.
Mixer::Mixer() {
    parents_.reserve(16);
    levels_.reserve(16);
    gains_.reserve(16);
    voices_.reserve(32);
}

// Defined here because destroying the members needs the complete `Command` and `Voice`, which the
// header only declares.
Mixer::~Mixer() = default;

// The id is the index in `groups_`, and the audio thread's vectors grow in the same order.
// `parent` must be an id returned earlier, so a parent's index is lower than its child's; `render`
// depends on that.
Mixer::GroupId Mixer::addGroup(std::string parameter, std::optional<GroupId> parent) {
    GroupId id = GroupId(groups_.size());
    groups_.push_back({std::move(parameter), 0.f});
    Command c(Command::Kind::AddGroup);
    c.target = id;
    c.parent = parent.value_or(-1);
    post(std::move(c));
    return id;
}

// The level is recorded here at once, so `getFloat` returns it before the audio thread has seen
// it. If two groups share a parameter name, the first one takes the value.
bool Mixer::setFloat(std::string_view parameter, float dB) {
    for (size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].parameter != parameter) continue;
        groups_[i].dB = dB;
        Command c(Command::Kind::SetLevel);
        c.target = int(i);
        c.level = dB;
        post(std::move(c));
        return true;
    }
    Log::errorf("Audio: no mixer parameter ", parameter);
    return false;
}

std::optional<float> Mixer::getFloat(std::string_view parameter) const {
    for (const auto& g : groups_)
        if (g.parameter == parameter) return g.dB;
    return std::nullopt;
}

// The handle keeps an index instead of a pointer, because `sources_` may move its elements when it
// grows.
AudioSource Mixer::createSource(GroupId group) {
    int id = int(sources_.size());
    sources_.emplace_back();
    Command c(Command::Kind::AddVoice);
    c.voice = std::make_unique<Voice>();
    c.voice->group = group;
    post(std::move(c));
    return AudioSource(this, id);
}

void Mixer::post(Command command) {
    std::lock_guard lock(handover_);
    pending_.push_back(std::move(command));
}

// A voice not yet published reads as generation 0, at time 0 and not playing, which matches a
// source that has had no positioning command.
Mixer::Status Mixer::status(int source) const {
    std::lock_guard lock(handover_);
    return size_t(source) < published_.size() ? published_[size_t(source)] : Status{};
}

void Mixer::applyCommands() {
    {
        std::lock_guard lock(handover_);
        // `applying_` is empty at this point, so the swap hands the game thread an empty queue and
        // keeps the lock short. The commands are then carried out without it.
        std::swap(pending_, applying_);
    }
    for (auto& c : applying_) {
        if (c.kind == Command::Kind::AddVoice) {
            voices_.push_back(std::move(c.voice));
            continue;
        }
        if (c.kind == Command::Kind::AddGroup) {
            parents_.push_back(c.parent);
            levels_.push_back(0.f);
            gains_.push_back(1.f);
            continue;
        }
        if (c.kind == Command::Kind::SetLevel) {
            levels_[size_t(c.target)] = c.level;
            continue;
        }
        Voice& v = *voices_[size_t(c.target)];
        switch (c.kind) {
        case Command::Kind::SetClip:
            v.clip = std::move(c.clip);
            v.reader = std::move(c.reader);
            v.playing = false;
            v.paused = false;
            v.rewind(0);
            break;
        case Command::Kind::SetLoop:
            v.loop = c.loop;
            // The frames decoded past the clip's end depend on the loop flag, silence or the
            // clip's start, so they must be decoded again. The position stays.
            v.windowCount = 0;
            break;
        case Command::Kind::Play:
            // Without a clip there is no reader and the voice stays silent. The negative gain
            // makes the first mix begin at the group's gain instead of ramping from an old one.
            v.playing = v.reader != nullptr;
            v.paused = false;
            v.gain = -1;
            v.rewind(c.time * (v.clip ? v.clip->sampleRate() : 0));
            break;
        case Command::Kind::Stop:
            v.playing = false;
            v.paused = false;
            v.rewind(0);
            break;
        case Command::Kind::Pause: v.paused = true; break;
        case Command::Kind::Resume: v.paused = false; break;
        case Command::Kind::SetTime: v.rewind(c.time * (v.clip ? v.clip->sampleRate() : 0)); break;
        default: break;
        }
        // These three leave the position alone and carry no generation; copying their 0 would make
        // the published status look out of date.
        if (c.kind != Command::Kind::SetLoop && c.kind != Command::Kind::Pause && c.kind != Command::Kind::Resume)
            v.generation = c.generation;
    }
    applying_.clear();
}

void Mixer::publishStatus() {
    std::lock_guard lock(handover_);
    published_.resize(voices_.size());
    for (size_t i = 0; i < voices_.size(); ++i) {
        const Voice& v = *voices_[i];
        published_[i] = {v.generation, v.clip ? v.position / v.clip->sampleRate() : 0.0, v.playing};
    }
}

void Mixer::render(float* out, int frames) {
    applyCommands();
    // One pass is enough, since parents come before their children. A group at -20 dB below
    // another at -20 dB gets 0.1 * 0.1 = 0.01, which is -40 dB.
    for (size_t g = 0; g < levels_.size(); ++g) {
        float parent = parents_[g] >= 0 ? gains_[size_t(parents_[g])] : 1.f;
        gains_[g] = gainOf(levels_[g]) * parent;
    }
    std::fill(out, out + 2 * frames, 0.f);
    for (auto& voice : voices_) {
        Voice& v = *voice;
        if (!v.playing || v.paused) continue;
        float target = gains_[size_t(v.group)];
        // A changed level fades across this block. A group just silenced is therefore still mixed
        // once, down to 0, and skipped from the next block on.
        float from = v.gain < 0 ? target : v.gain;
        v.gain = target;
        if (from == 0 && target == 0) {
            v.skip(frames); // silent, but its position moves on without decoding
            continue;
        }
        v.mix(out, frames, from, target);
    }
    // Limited after all voices are added, as their sum can leave the range even when each one is
    // within it.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
    publishStatus();
}

// AudioSource: the game thread's view, ahead of the mixing thread until it has caught up.

const ClipPtr& AudioSource::clip() const { return state().clip; }
bool AudioSource::loop() const { return state().loop; }

void AudioSource::setClip(ClipPtr clip) {
    auto& s = state();
    s.clip = std::move(clip);
    s.mode = Mixer::Mode::Stopped;
    s.time = 0;
    Mixer::Command c(Mixer::Command::Kind::SetClip);
    c.target = id_;
    c.generation = ++s.generation;
    c.clip = s.clip;
    // Opened on the calling thread. A null clip leaves the reader null, which also clears the
    // voice's old one.
    if (s.clip) c.reader = s.clip->openReader();
    mixer_->post(std::move(c));
}

void AudioSource::setLoop(bool loop) {
    state().loop = loop;
    Mixer::Command c(Mixer::Command::Kind::SetLoop);
    c.target = id_;
    c.loop = loop;
    mixer_->post(std::move(c));
}

void AudioSource::play() {
    auto& s = state();
    if (s.mode == Mixer::Mode::Paused) {
        s.mode = Mixer::Mode::Playing;
        Mixer::Command c(Mixer::Command::Kind::Resume);
        c.target = id_;
        mixer_->post(std::move(c));
        return;
    }
    // Must be read before the mode and generation change, because both calls depend on them. A
    // clip that has played out is no longer playing and its voice is back at 0, so it starts from
    // there.
    double from = isPlaying() ? 0.0 : time();
    s.mode = Mixer::Mode::Playing;
    s.time = from;
    Mixer::Command c(Mixer::Command::Kind::Play);
    c.target = id_;
    c.generation = ++s.generation;
    c.time = from;
    mixer_->post(std::move(c));
}

void AudioSource::stop() {
    auto& s = state();
    s.mode = Mixer::Mode::Stopped;
    s.time = 0;
    Mixer::Command c(Mixer::Command::Kind::Stop);
    c.target = id_;
    c.generation = ++s.generation;
    mixer_->post(std::move(c));
}

void AudioSource::pause() {
    auto& s = state();
    if (!isPlaying()) return;
    s.mode = Mixer::Mode::Paused;
    Mixer::Command c(Mixer::Command::Kind::Pause);
    c.target = id_;
    mixer_->post(std::move(c));
}

bool AudioSource::isPlaying() const {
    const auto& s = state();
    if (s.mode != Mixer::Mode::Playing || !s.clip) return false;
    Mixer::Status st = mixer_->status(id_);
    // While the voice has not caught up with the last command, the source counts as playing; after
    // that the voice decides, since only it knows when the clip ended.
    return st.generation != s.generation || st.playing;
}

double AudioSource::time() const {
    const auto& s = state();
    Mixer::Status st = mixer_->status(id_);
    // After `setTime(2)` this returns 2 until the audio thread has applied it, then the moving
    // position.
    return st.generation == s.generation ? st.time : s.time;
}

void AudioSource::setTime(double seconds) {
    auto& s = state();
    // Without this, the new generation below would make `isPlaying` report true until the audio
    // thread caught up. A paused source stays paused at its new position.
    if (s.mode == Mixer::Mode::Playing && !isPlaying()) s.mode = Mixer::Mode::Stopped; // played to its end
    s.time = s.clip ? std::clamp(seconds, 0.0, s.clip->length()) : 0.0;
    Mixer::Command c(Mixer::Command::Kind::SetTime);
    c.target = id_;
    c.generation = ++s.generation;
    c.time = s.time;
    mixer_->post(std::move(c));
}

} // namespace engine
