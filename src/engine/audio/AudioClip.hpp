#pragma once
// A piece of sound: either decoded once into memory (effects, voices) or streamed from its Ogg file
// by every source that plays it (music, ambience), so a long piece never sits decoded in memory.
#include <cstdint>
#include <filesystem>
#include <memory>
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
    // A cached clip from interleaved samples, for generated sounds.
    static std::shared_ptr<const AudioClip> fromSamples(std::string name, std::vector<float> samples,
                                                        int channels, int sampleRate);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    int64_t frames() const { return frames_; }
    double length() const { return double(frames_) / sampleRate_; }
    bool streamed() const { return streamed_; }
    // Bytes of decoded samples held in memory (none for a streamed clip).
    size_t decodedBytes() const { return samples_.size() * sizeof(float); }

    // A reader positioned at frame 0; for a streamed clip this opens the file (null and one error
    // line if it has gone).
    std::unique_ptr<ClipReader> openReader() const;

private:
    AudioClip() = default;

    std::string name_;
    std::filesystem::path file_;
    std::vector<float> samples_; // interleaved, `channels_` per frame; empty when streamed
    int sampleRate_ = 0;
    int channels_ = 0;
    int64_t frames_ = 0;
    bool streamed_ = false;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
