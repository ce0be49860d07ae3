#include "engine/app/App.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioLibrary.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/platform/Log.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(HF_SOURCE_DIR) / "tests/fixtures/audio";

struct LogCapture {
    std::vector<std::string> lines;
    Log::Sink previous = Log::setSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    ~LogCapture() { Log::setSink(previous); }
};

// Left channel of `seconds` of `clip` played alone from `from`.
std::vector<float> playAlone(const ClipPtr& clip, double from, double seconds, bool loop = false) {
    Mixer mixer;
    AudioSource source = mixer.createSource(mixer.addGroup("vol"));
    source.setClip(clip);
    source.setLoop(loop);
    source.setTime(from);
    source.play();
    std::vector<float> out(2 * size_t(seconds * Mixer::kSampleRate));
    // Uneven blocks, as a sound card asks for them.
    for (size_t done = 0, block = 333; done < out.size() / 2; done += block) {
        block = std::min(block, out.size() / 2 - done);
        mixer.render(out.data() + 2 * done, int(block));
    }
    std::vector<float> left;
    for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
    return left;
}

int signChanges(const std::vector<float>& samples) {
    int changes = 0;
    for (size_t i = 1; i < samples.size(); ++i) changes += (samples[i - 1] < 0) != (samples[i] < 0);
    return changes;
}

} // namespace

TEST(AudioClip, StreamedClipPlaysTheSameSoundAsTheCachedOneWithoutHoldingIt) {
    for (const char* name : {"tone-48k-stereo.ogg", "tone-22k-mono.ogg"}) {
        SCOPED_TRACE(name);
        auto cached = AudioClip::load(kFixtures / name, AudioClip::Load::Cached);
        auto streamed = AudioClip::load(kFixtures / name, AudioClip::Load::Streamed);
        ASSERT_TRUE(cached && streamed);
        EXPECT_FALSE(cached->streamed());
        EXPECT_TRUE(streamed->streamed());
        EXPECT_EQ(streamed->decodedBytes(), 0u);
        EXPECT_EQ(cached->decodedBytes(), size_t(cached->frames() * cached->channels()) * sizeof(float));
        EXPECT_EQ(streamed->frames(), cached->frames());

        // From the start, from a seek into the middle, and across a loop's wrap.
        for (double from : {0.0, 0.3}) {
            auto a = playAlone(cached, from, cached->length() * 1.5, true);
            auto b = playAlone(streamed, from, cached->length() * 1.5, true);
            ASSERT_EQ(a.size(), b.size());
            float worst = 0;
            for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
            EXPECT_LT(worst, 1e-5f) << "from " << from;
            EXPECT_GT(signChanges(a), 100); // it is a tone, not silence
        }
    }
}

TEST(AudioClip, ResampledToneKeepsItsPitch) {
    auto clip = AudioClip::load(kFixtures / "tone-22k-mono.ogg", AudioClip::Load::Cached);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_NEAR(clip->length(), 1.0, 0.01);
    // 441 Hz crosses zero 882 times a second; half a second from the middle of the clip.
    auto out = playAlone(clip, 0.25, 0.5);
    EXPECT_NEAR(signChanges(out), 441, 3);
}

TEST(AudioClip, BrokenFilesGiveOneLogLineAndNoClip) {
    struct Case {
        const char* file;
        const char* logStart;
    };
    const Case cases[] = {
        {"missing.ogg", "Audio: missing clip "},
        {"corrupt.ogg", "Audio: cannot decode "},
        {"truncated.ogg", "Audio: cannot decode "},
    };
    for (const auto& c : cases) {
        for (auto how : {AudioClip::Load::Cached, AudioClip::Load::Streamed}) {
            LogCapture log;
            EXPECT_FALSE(AudioClip::load(kFixtures / c.file, how)) << c.file;
            ASSERT_EQ(log.lines.size(), 1u) << c.file;
            EXPECT_EQ(log.lines[0].rfind(c.logStart, 0), 0u) << log.lines[0];
        }
    }
}

// A folder of effects as the game has one: the tones again and again, two broken files among them.
struct EffectsFolder {
    static constexpr const char* kFiles[] = {"tone-48k-stereo.ogg", "corrupt.ogg",  "tone-22k-mono.ogg",
                                             "tone-48k-stereo.ogg", "tone-22k-mono.ogg", "truncated.ogg",
                                             "tone-48k-stereo.ogg", "tone-22k-mono.ogg", "tone-48k-stereo.ogg",
                                             "tone-22k-mono.ogg", "tone-48k-stereo.ogg", "tone-22k-mono.ogg"};
    fs::path root = fs::temp_directory_path() / ("hf-audio-" + std::to_string(::getpid()));
    EffectsFolder() {
        fs::create_directories(root / "Audio/Effects");
        char name[] = "a-effect.ogg";
        for (const char* file : kFiles) {
            fs::copy_file(kFixtures / file, root / "Audio/Effects" / name);
            ++name[0];
        }
    }
    ~EffectsFolder() { fs::remove_all(root); }
    static bool broken(size_t i) { return i == 1 || i == 5; }
    static ClipPtr reference(size_t i) { return AudioClip::load(kFixtures / kFiles[i], AudioClip::Load::Cached); }
};

// The folder's clips are decoded by the library's worker; whatever the worker has reached when a
// clip is first needed, that clip is whole (the thread that needs it waits for it, or decodes it).
TEST(AudioLibrary, FolderDecodedInTheBackgroundKeepsNumbersAndPlaysWholeClipsAtOnce) {
    EffectsFolder folder;
    LogCapture log; // outlives the library, whose worker may log
    {
        AudioLibrary library(Resources({folder.root}));
        auto effects = library.folder("Audio/Effects", AudioClip::Load::Cached);
        ASSERT_EQ(effects.size(), std::size(EffectsFolder::kFiles));
        // The last one first: the worker, which goes in order, has likely not reached it.
        for (size_t i : {effects.size() - 1, size_t(0), size_t(7)}) {
            SCOPED_TRACE(i);
            auto expected = EffectsFolder::reference(i);
            ASSERT_TRUE(effects[i] && expected);
            EXPECT_EQ(playAlone(effects[i], 0, 1.1), playAlone(expected, 0, 1.1));
        }
        for (size_t i = 0; i < effects.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(effects[i]); // a broken one keeps its place
            EXPECT_EQ(effects[i]->name(), std::string(1, char('a' + i)) + "-effect");
            if (EffectsFolder::broken(i)) {
                EXPECT_EQ(effects[i]->frames(), 0);
                EXPECT_FALSE(effects[i]->openReader());
                Mixer mixer;
                AudioSource source = mixer.createSource(mixer.addGroup("vol"));
                source.setClip(effects[i]);
                source.play();
                float out[2 * 64];
                mixer.render(out, 64);
                EXPECT_FALSE(source.isPlaying());
            } else {
                EXPECT_EQ(effects[i]->frames(), EffectsFolder::reference(i)->frames());
            }
        }
        ASSERT_EQ(log.lines.size(), 2u); // one line for each broken file
        for (const auto& line : log.lines) EXPECT_EQ(line.rfind("Audio: cannot decode ", 0), 0u) << line;

        EXPECT_EQ(library.clip("Audio/Effects/c-effect", AudioClip::Load::Cached), effects[2]);
        EXPECT_EQ(library.folder("Audio/Effects", AudioClip::Load::Cached), effects); // each file read once
        EXPECT_FALSE(library.clip("Audio/Voices/chicsLow", AudioClip::Load::Cached));
        EXPECT_FALSE(library.clip("Audio/Voices/chicsLow", AudioClip::Load::Cached));
        ASSERT_EQ(log.lines.size(), 3u); // the missing voice is reported once
        EXPECT_EQ(log.lines[2], "Audio: missing clip Audio/Voices/chicsLow");
    }
}

// A game closed during start-up: its worker stops, and the clips it never reached are still whole.
TEST(AudioLibrary, ClipsOfALibraryGoneBeforeItsWorkerFinishedAreDecodedWhenNeeded) {
    EffectsFolder folder;
    LogCapture log;
    std::vector<ClipPtr> effects;
    {
        AudioLibrary library(Resources({folder.root}));
        effects = library.folder("Audio/Effects", AudioClip::Load::Cached);
    }
    ASSERT_EQ(effects.size(), std::size(EffectsFolder::kFiles));
    for (size_t i = 0; i < effects.size(); ++i) {
        if (EffectsFolder::broken(i)) continue;
        SCOPED_TRACE(i);
        auto expected = EffectsFolder::reference(i);
        EXPECT_EQ(effects[i]->frames(), expected->frames());
        EXPECT_EQ(effects[i]->decodedBytes(), expected->decodedBytes());
    }
    EXPECT_EQ(effects[10]->channels(), 2);
    EXPECT_EQ(playAlone(effects[11], 0.2, 0.5), playAlone(EffectsFolder::reference(11), 0.2, 0.5));
}

TEST(AudioDevice, WithoutASoundCardTheGameGoesOnSilently) {
    Mixer mixer;
    AudioSource source = mixer.createSource(mixer.addGroup("vol"));
    LogCapture log;
    auto device = AudioDevice::open(mixer, "no-such-driver");
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->isSilent());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("Audio: no sound device (", 0), 0u) << log.lines[0];

    source.setClip(AudioClip::load(kFixtures / "tone-48k-stereo.ogg", AudioClip::Load::Cached));
    source.play();
    device->advance(0.25);
    EXPECT_DOUBLE_EQ(source.time(), 0.25);
}

TEST(AudioDevice, SoundCardPullsTheMixOnItsOwnThread) {
    Mixer mixer;
    AudioSource source = mixer.createSource(mixer.addGroup("vol"));
    auto device = AudioDevice::open(mixer, "dummy"); // SDL's driver that discards in real time
    ASSERT_FALSE(device->isSilent());
    source.setClip(AudioClip::load(kFixtures / "tone-22k-mono.ogg", AudioClip::Load::Streamed));
    source.setLoop(true);
    source.play();
    // Commands and positions cross between the threads while both run.
    for (int i = 0; i < 2000 && source.time() < 0.05; ++i) {
        mixer.setFloat("vol", float(-(i % 40)));
        SDL_Delay(1);
    }
    EXPECT_GT(source.time(), 0.05);
    EXPECT_TRUE(source.isPlaying());
    source.stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioDevice, HeadlessAppMixesOnTheSilentDeviceByTheGameClock) {
    AppOptions options;
    options.headless = true;
    options.width = 64;
    options.height = 36;
    options.dataDir = (fs::temp_directory_path() / ("hf-audio-app-" + std::to_string(::getpid()))).string();
    {
        App app(options, Resources({HF_BUILD_DIR "/assets"}));
        ASSERT_TRUE(app.ok());
        EXPECT_TRUE(app.audio().isSilent());
        AudioSource source = app.mixer().createSource(app.mixer().addGroup("vol"));
        source.setClip(AudioClip::fromSamples("tone", std::vector<float>(48000, 0.25f), 1, 48000));
        source.play();
        for (int i = 0; i < 60; ++i) ASSERT_TRUE(app.frame());
        EXPECT_DOUBLE_EQ(source.time(), 0.5); // 60 fixed steps of 1/120 s, 400 whole frames each
        app.frame(0.75f);
        EXPECT_FALSE(source.isPlaying()); // the one-second clip has ended
    }
    fs::remove_all(options.dataDir);
}
