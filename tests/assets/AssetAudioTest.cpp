// Every clip the game plays loads through the game's own clip loader, holds the number the game
// asks for, lasts a sane time, stays below clipping, and the looping ones join without a jump.
#include "engine/audio/AudioLibrary.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Resources.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using engine::AudioClip;
using engine::ClipPtr;

engine::Resources assets() { return engine::Resources({fs::path(HF_BUILD_DIR) / "assets"}); }

struct Expected {
    const char* path;   // resource path, as the game addresses it
    double shortest, longest; // seconds
    bool loops;
};

// The numbered folders in the game's order: its track and effect numbers are these positions.
const std::vector<Expected> kMusic{{"Audio/Music/00-title", 60, 180, true},
                                   {"Audio/Music/01-tutorial", 60, 180, true},
                                   {"Audio/Music/02-game", 60, 180, true}};
// The ambience hands over to itself 10 s before its end, fading in over 5 s.
const std::vector<Expected> kAmbient{{"Audio/Ambient/00-room", 30, 180, true}};
const std::vector<Expected> kEffects{
    {"Audio/Effects/00-open", 0.1, 1.5, false},       {"Audio/Effects/01-close", 0.1, 1.5, false},
    {"Audio/Effects/02-warning", 0.2, 2, false},      {"Audio/Effects/03-confirm", 0.2, 2, false},
    {"Audio/Effects/04-message", 0.1, 1.5, false},    {"Audio/Effects/05-load-round", 0.1, 1.5, false},
    {"Audio/Effects/06-drag-start", 0.05, 1, false},  {"Audio/Effects/07-drop", 0.05, 1, false},
    {"Audio/Effects/08-filter", 0.1, 1.5, false},     {"Audio/Effects/09-flicker", 0.2, 1.5, false},
    {"Audio/Effects/10-hop", 0.1, 1.5, false},        {"Audio/Effects/11-double-hop", 0.1, 1.5, false},
    {"Audio/Effects/12-flutter", 0.1, 1.5, false},    {"Audio/Effects/13-pip", 0.05, 0.3, false},
    {"Audio/Effects/14-woo", 0.1, 1.5, false},        {"Audio/Effects/15-peeps", 0.1, 1.5, false}};
// Voices are loaded by name: the endings' lines and the room's looping chick sounds.
const std::vector<Expected> kVoices{
    {"Audio/Voices/paranoia", 3, 8.05, false}, {"Audio/Voices/food", 3, 8.05, false},
    {"Audio/Voices/danger", 3, 8.05, false},   {"Audio/Voices/good", 3, 8.05, false},
    {"Audio/Voices/veg", 3, 8.05, false},      {"Audio/Voices/chicsLow", 10, 60, true},
    {"Audio/Voices/chicsMid", 10, 60, true}};

// Interleaved stereo frames [first, first + count) of a clip.
std::vector<float> frames(const AudioClip& clip, int64_t first, int count) {
    std::vector<float> out(2 * size_t(count));
    clip.openReader()->read(first, count, out.data());
    return out;
}

float peakOf(const AudioClip& clip) {
    auto reader = clip.openReader();
    const int block = 48000;
    std::vector<float> buffer(2 * block);
    float peak = 0;
    for (int64_t at = 0; at < clip.frames(); at += block) {
        reader->read(at, block, buffer.data());
        for (float v : buffer) peak = std::max(peak, std::abs(v));
    }
    return peak;
}

// The step from a looping clip's last frame to its first, against the largest step between
// neighbouring frames just before and just after the seam: a cut-off loop jumps far beyond both.
void expectSeamless(const AudioClip& clip) {
    const int span = 2400;
    std::vector<float> around = frames(clip, clip.frames() - span, span);
    std::vector<float> start = frames(clip, 0, span);
    around.insert(around.end(), start.begin(), start.end());
    float seam = 0, neighbours = 0;
    for (int ch = 0; ch < 2; ++ch) {
        for (size_t i = 2 + ch; i < around.size(); i += 2) {
            float& largest = i / 2 == size_t(span) ? seam : neighbours;
            largest = std::max(largest, std::abs(around[i] - around[i - 2]));
        }
    }
    EXPECT_GT(neighbours, 0.f) << "silent around the seam";
    EXPECT_LE(seam, 1.5f * neighbours) << "the loop jumps where it wraps";
}

void checkClip(const Expected& e, const ClipPtr& clip) {
    SCOPED_TRACE(e.path);
    ASSERT_TRUE(clip) << "did not load";
    EXPECT_EQ(clip->sampleRate(), 48000) << "would be resampled on every play";
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_GE(clip->length(), e.shortest);
    EXPECT_LE(clip->length(), e.longest);
    const float peak = peakOf(*clip);
    EXPECT_LT(peak, std::pow(10.f, -1.f / 20)) << "peaks above -1 dBFS";
    EXPECT_GT(peak, std::pow(10.f, -30.f / 20)) << "nearly silent";
    if (e.loops) expectSeamless(*clip);
}

} // namespace

TEST(AssetAudio, NumberedFoldersHoldTheClipsInTheGamesOrder) {
    struct Folder {
        const char* name;
        AudioClip::Load how;
        const std::vector<Expected>& expected;
    };
    for (const Folder& folder : {Folder{"Audio/Music", AudioClip::Load::Streamed, kMusic},
                                 Folder{"Audio/Ambient", AudioClip::Load::Streamed, kAmbient},
                                 Folder{"Audio/Effects", AudioClip::Load::Cached, kEffects}}) {
        SCOPED_TRACE(folder.name);
        const auto resources = assets();
        std::vector<std::string> listed = resources.list(folder.name, {".ogg"});
        ASSERT_EQ(listed.size(), folder.expected.size());
        engine::AudioLibrary library(resources);
        std::vector<ClipPtr> clips = library.folder(folder.name, folder.how);
        ASSERT_EQ(clips.size(), folder.expected.size());
        for (size_t n = 0; n < clips.size(); ++n) {
            EXPECT_EQ(listed[n], folder.expected[n].path) << "clip number " << n;
            checkClip(folder.expected[n], clips[n]);
        }
    }
}

TEST(AssetAudio, VoicesLoadByTheNamesTheGameAsksFor) {
    engine::AudioLibrary library(assets());
    for (const Expected& voice : kVoices) checkClip(voice, library.clip(voice.path, AudioClip::Load::Cached));
}

// The levels were balanced for the game's defaults: music 10 dB down, effects 5 dB down, the
// endings' lines at full level over music ducked by 12 dB. An effect far louder than the music
// around it, or a line lost under it, would break that balance.
TEST(AssetAudio, EffectsAndLinesSitAgainstTheMusic) {
    engine::AudioLibrary library(assets());
    auto peakDb = [&](const char* path, AudioClip::Load how) {
        auto clip = library.clip(path, how);
        if (!clip) ADD_FAILURE() << path << " did not load";
        return clip ? 20 * std::log10(peakOf(*clip)) : 0.f;
    };
    const float music = peakDb("Audio/Music/02-game", AudioClip::Load::Streamed) - 10;
    for (const Expected& effect : kEffects) {
        SCOPED_TRACE(effect.path);
        EXPECT_LT(peakDb(effect.path, AudioClip::Load::Cached) - 5, music + 3);
    }
    for (const char* line : {"Audio/Voices/good", "Audio/Voices/paranoia", "Audio/Voices/veg"}) {
        SCOPED_TRACE(line);
        EXPECT_GT(peakDb(line, AudioClip::Load::Cached), music - 12 + 6);
    }
}
