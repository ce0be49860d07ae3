#pragma once
// A piece of sound: either decoded once into memory (effects, voices) or streamed from its Ogg file
// by every source that plays it (music, ambience), so a long piece never sits decoded in memory.
//
// A clip can also be made before its file is read (`deferred`), so that start-up does not wait on
// decoding: `prepare` reads it, on a worker or on whichever thread first needs what it holds. Every
// accessor below except `name` and `streamed` prepares it first, so nobody ever sees a half-decoded
// clip; preparing is done once, and a thread that asks while another prepares waits for it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Reads a clip's frames as interleaved stereo (mono is doubled, channels past two are dropped).
// Owned and used by one source on the mixing thread.
class ClipReader {
public:
    virtual ~ClipReader() = default;
    // Frames [first, first + count) into `out` (2 floats a frame); frames past the clip's end, or
    // that a damaged stream cannot deliver, read as silence.
    virtual void read(int64_t first, int count, float* out) = 0;
};

class AudioClip {
public:
    enum class Load { Cached, Streamed };

    // Null, after one error line, when the file is missing or is not a readable Ogg Vorbis stream.
    static std::shared_ptr<const AudioClip> load(const std::filesystem::path& file, Load how);
    // A clip of `file` not read yet. Should the file prove unreadable when prepared, one error line
    // is logged and the clip holds no audio: no frames, and no reader.
    static std::shared_ptr<const AudioClip> deferred(const std::filesystem::path& file, Load how);
    // A cached clip from interleaved samples, for generated sounds.
    static std::shared_ptr<const AudioClip> fromSamples(std::string name, std::vector<float> samples,
                                                        int channels, int sampleRate);

    const std::string& name() const { return name_; }
    bool streamed() const { return streamed_; }
    int sampleRate() const { return audio().sampleRate; }
    int channels() const { return audio().channels; }
    int64_t frames() const { return audio().frames; }
    double length() const { return audio().frames > 0 ? double(audio().frames) / audio().sampleRate : 0.0; }
    // Bytes of decoded samples held in memory (none for a streamed clip).
    size_t decodedBytes() const { return audio().samples.size() * sizeof(float); }

    // A reader positioned at frame 0; for a streamed clip this opens the file (null and one error
    // line if it has gone); null for a clip that holds no audio.
    std::unique_ptr<ClipReader> openReader() const;

    // Reads (and for a cached clip decodes) the file unless that is done; thread-safe.
    void prepare() const;

private:
    struct Audio {
        std::vector<float> samples; // interleaved, `channels` per frame; empty when streamed
        int sampleRate = 0;
        int channels = 0;
        int64_t frames = 0;
    };

    AudioClip() = default;
    const Audio& audio() const {
        prepare();
        return audio_;
    }
    // False, after one error line, when the file cannot be read as Ogg Vorbis.
    bool read(Audio& into) const;

    std::string name_;
    std::filesystem::path file_;
    bool streamed_ = false;
    bool deferred_ = false;
    // Written once, inside `prepared_`'s call, and read only after it.
    mutable Audio audio_;
    mutable std::once_flag prepared_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
