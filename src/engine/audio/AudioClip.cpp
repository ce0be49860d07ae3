/*
 * Decodes Ogg Vorbis files with stb_vorbis and hands their frames out as stereo. A cached clip is
 * decoded whole into its sample vector, which its readers share; a streamed clip keeps only rate,
 * channels and length, and each reader opens a decoder of its own. Both loading routes end in
 * AudioClip::read: load calls it at once, while a deferred clip calls it through prepare, on first
 * access or from a worker. Whatever a reader cannot deliver is filled with zeros, so the caller's
 * buffer is always written in full.
 */
#include "engine/audio/AudioClip.hpp"

#include "engine/platform/Files.hpp"
#include "engine/platform/Log.hpp"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <optional>
#include <string>

namespace engine {
namespace {

struct VorbisCloser {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};
using VorbisPtr = std::unique_ptr<stb_vorbis, VorbisCloser>;

// A clip decoded whole is read from memory: the file reader's byte-by-byte getc made start-up
// wait on it. A stream keeps its file open for the reads and seeks of its playback.
VorbisPtr openVorbis(const std::filesystem::path& file, const std::string* bytes) {
    int error = 0;
    // stb_vorbis reads the given memory in place without copying it, so `bytes` must outlive the
    // returned decoder.
    VorbisPtr v(bytes ? stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes->data()),
                                               int(bytes->size()), &error, nullptr)
                      : stb_vorbis_open_filename(file.c_str(), &error, nullptr));
    if (!v) Log::errorf("Audio: cannot decode ", file.string(), " (not Ogg Vorbis, error ", error, ")");
    return v;
}

// Frames [first, first + count) of a clip that holds `frames`: how many lie inside it.
int framesInside(int64_t first, int count, int64_t frames) {
    // With 100 frames, a read of 20 from frame 90 has 10 inside; from frame 120 the difference is
    // negative and clamps to 0.
    return int(std::clamp<int64_t>(frames - first, 0, count));
}

// Spreads `count` frames of `channels` interleaved samples, already at the start of `out`, to stereo.
void toStereo(float* out, int count, int channels) {
    if (channels == 1) {
        // Runs backwards because source and target overlap: for mono a, b, c the last frame goes
        // to slots 4 and 5 first. Going forwards, frame 0 would overwrite b in slot 1 before it
        // was read.
        for (int i = count - 1; i >= 0; --i) out[2 * i] = out[2 * i + 1] = out[i];
    }
}

class CachedReader final : public ClipReader {
public:
    CachedReader(const std::vector<float>& samples, int channels, int64_t frames)
        : samples_(samples), channels_(channels), frames_(frames) {}

    void read(int64_t first, int count, float* out) override {
        int inside = framesInside(first, count, frames_);
        const float* in = samples_.data() + first * channels_;
        for (int i = 0; i < inside; ++i, in += channels_) {
            out[2 * i] = in[0];
            out[2 * i + 1] = channels_ > 1 ? in[1] : in[0];
        }
        std::fill(out + 2 * inside, out + 2 * count, 0.f);
    }

private:
    // A reference into the clip, not a copy: the clip must stay alive as long as this reader.
    const std::vector<float>& samples_;
    int channels_;
    int64_t frames_;
};

class StreamReader final : public ClipReader {
public:
    StreamReader(VorbisPtr vorbis, int channels, int64_t frames)
        : vorbis_(std::move(vorbis)), channels_(std::min(channels, 2)), frames_(frames) {}

    void read(int64_t first, int count, float* out) override {
        int inside = framesInside(first, count, frames_);
        // Reads that follow on from each other skip the seek; only a jump, or a position lost to
        // an earlier failure (-1), needs one.
        if (inside > 0 && first != position_) {
            bool sought = first == 0 ? stb_vorbis_seek_start(vorbis_.get())
                                     : stb_vorbis_seek(vorbis_.get(), unsigned(first));
            position_ = sought ? first : -1;
        }
        int got = 0;
        while (position_ >= 0 && got < inside) {
            // The size argument counts floats but the result counts frames, and one call may
            // deliver fewer than asked, hence the loop.
            int n = stb_vorbis_get_samples_float_interleaved(vorbis_.get(), channels_, out + got * channels_,
                                                             (inside - got) * channels_);
            if (n <= 0) break;
            got += n;
        }
        toStereo(out, got, channels_);
        std::fill(out + 2 * got, out + 2 * count, 0.f);
        // A stream that stopped short is sought again on the next read rather than trusted.
        position_ = got == inside && position_ >= 0 ? first + got : -1;
    }

private:
    VorbisPtr vorbis_;
    int channels_;
    int64_t frames_;
    // The next frame the decoder will deliver; a freshly opened one stands at 0, and -1 means
    // unknown.
    int64_t position_ = 0;
};

} // namespace

std::shared_ptr<const AudioClip> AudioClip::load(const std::filesystem::path& file, Load how) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::errorf("Audio: missing clip ", file.string());
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip);
    clip->name_ = file.stem().string();
    clip->file_ = file;
    clip->streamed_ = how == Load::Streamed;
    // Reading straight into audio_ works here because no one else holds the clip yet. deferred_
    // stays false, so prepare later returns at once.
    if (!clip->read(clip->audio_)) return nullptr;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::deferred(const std::filesystem::path& file, Load how) {
    std::shared_ptr<AudioClip> clip(new AudioClip);
    clip->name_ = file.stem().string();
    clip->file_ = file;
    clip->streamed_ = how == Load::Streamed;
    clip->deferred_ = true;
    return clip;
}

void AudioClip::prepare() const {
    if (!deferred_) return;
    // A failed read also counts as done: the call returns normally, so the file is not tried again
    // and the error is not logged on every access.
    std::call_once(prepared_, [this] {
        Audio audio;
        // Decoding goes into a local first, so a read that fails midway leaves audio_ empty rather
        // than partly filled.
        if (read(audio)) audio_ = std::move(audio);
    });
}

bool AudioClip::read(Audio& into) const {
    // Declared before the decoder, and so destroyed after it, because the decoder reads from this
    // buffer.
    std::optional<std::string> bytes;
    if (!streamed_) {
        bytes = readFile(file_);
        if (!bytes) {
            Log::errorf("Audio: cannot read ", file_.string());
            return false;
        }
    }
    VorbisPtr v = openVorbis(file_, bytes ? &*bytes : nullptr);
    if (!v) return false;
    stb_vorbis_info info = stb_vorbis_get_info(v.get());
    into.sampleRate = int(info.sample_rate);
    into.channels = info.channels;
    if (streamed_) {
        // Only the length is taken; this decoder closes on return and openReader opens another for
        // playback.
        into.frames = stb_vorbis_stream_length_in_samples(v.get());
    } else {
        std::vector<float> block(4096 * size_t(info.channels));
        while (int n = stb_vorbis_get_samples_float_interleaved(v.get(), info.channels, block.data(),
                                                                int(block.size()))) {
            // n is in frames: 4096 stereo frames fill 8192 floats. The last block is usually
            // shorter, so only its filled part is appended.
            into.samples.insert(into.samples.end(), block.begin(), block.begin() + n * info.channels);
            into.frames += n;
        }
    }
    if (into.frames <= 0 || into.sampleRate <= 0 || into.channels <= 0) {
        Log::errorf("Audio: cannot decode ", file_.string(), " (no audio in the stream)");
        return false;
    }
    return true;
}

std::shared_ptr<const AudioClip> AudioClip::fromSamples(std::string name, std::vector<float> samples,
                                                        int channels, int sampleRate) {
    std::shared_ptr<AudioClip> clip(new AudioClip);
    clip->name_ = std::move(name);
    clip->audio_.channels = channels;
    clip->audio_.sampleRate = sampleRate;
    // Six samples in two channels make 3 frames; `channels` must not be zero.
    clip->audio_.frames = int64_t(samples.size()) / channels;
    clip->audio_.samples = std::move(samples);
    return clip;
}

std::unique_ptr<ClipReader> AudioClip::openReader() const {
    const Audio& a = audio();
    // Covers a deferred clip whose file proved unreadable: audio() has prepared it by now, and it
    // still has no frames.
    if (a.frames <= 0) return nullptr;
    if (!streamed_) return std::make_unique<CachedReader>(a.samples, a.channels, a.frames);
    VorbisPtr v = openVorbis(file_, nullptr);
    if (!v) return nullptr;
    return std::make_unique<StreamReader>(std::move(v), a.channels, a.frames);
}

} // namespace engine
