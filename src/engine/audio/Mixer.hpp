#pragma once
// The game's mixer: playback sources routed into a tree of groups, each group with one named volume
// parameter in decibels; a source sounds at the sum of the levels from its group up to the root.
// -80 dB and below is silence.
//
// The game thread owns the sources and parameters; `render` runs on the audio thread (or, on the
// silent device, on the game thread). They meet in one hand-over, a mutex held only to move the
// queued commands one way and the play positions the other, so neither side waits on the other's work.
#include "engine/audio/AudioClip.hpp"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioSource;

class Mixer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr float kSilencedB = -80.f;

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    using GroupId = int;
    // A group below `parent` (none: a root) whose level is the parameter `parameter`, 0 dB at first.
    GroupId addGroup(std::string parameter, std::optional<GroupId> parent = std::nullopt);
    // False, after an error line, for a parameter no group exposes.
    bool setFloat(std::string_view parameter, float dB);
    std::optional<float> getFloat(std::string_view parameter) const;

    AudioSource createSource(GroupId group);

    // Mixes `frames` interleaved stereo frames at kSampleRate into `out`, replacing its content.
    void render(float* out, int frames);

private:
    friend class AudioSource;
    struct Command;
    struct Voice;
    struct Status {
        uint64_t generation = 0;
        double time = 0;
        bool playing = false;
    };
    enum class Mode { Stopped, Playing, Paused };
    // What the game thread last asked of a source.
    struct SourceState {
        ClipPtr clip;
        bool loop = false;
        Mode mode = Mode::Stopped;
        double time = 0;         // the position set by the last positioning command
        uint64_t generation = 0; // counts positioning commands (clip, play, stop, time)
    };
    struct GroupState {
        std::string parameter;
        float dB = 0;
    };

    void post(Command command);
    Status status(int source) const;
    void applyCommands();
    void publishStatus();

    // Game thread
    std::vector<SourceState> sources_;
    std::vector<GroupState> groups_;

    // Hand-over
    mutable std::mutex handover_;
    std::vector<Command> pending_;
    std::vector<Status> published_;

    // Audio thread
    std::vector<Command> applying_;
    std::vector<std::unique_ptr<Voice>> voices_;
    std::vector<int> parents_;          // group -> parent group or -1
    std::vector<float> levels_;         // group -> own dB
    std::vector<float> gains_;          // group -> linear gain of the whole path
};

// A playback channel of the mixer (the game thread's handle); cheap to copy.
class AudioSource {
public:
    AudioSource() = default;

    // Assigning a clip stops the source and rewinds it.
    void setClip(ClipPtr clip);
    const ClipPtr& clip() const;
    void setLoop(bool loop);
    bool loop() const;

    // Starts from the current position (0 after a stop or a clip change); a playing source restarts
    // from the beginning; a paused one resumes.
    void play();
    void stop();
    void pause();
    // Playing and not paused; false once a clip that does not loop has played to its end.
    bool isPlaying() const;

    // Play position in seconds within the clip.
    double time() const;
    void setTime(double seconds);

    explicit operator bool() const { return mixer_ != nullptr; }

private:
    friend class Mixer;
    AudioSource(Mixer* mixer, int id) : mixer_(mixer), id_(id) {}
    Mixer::SourceState& state() const { return mixer_->sources_[size_t(id_)]; }

    Mixer* mixer_ = nullptr;
    int id_ = 0;
};

} // namespace engine
