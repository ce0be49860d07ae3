/*
 * Checks what the mixer puts out and where each source says it is playing. Clips are generated in
 * memory, bound to a source in a group, and then pulled through the mixer in one of two ways:
 * render returns the samples for a look at levels, while a silent device's advance moves time on
 * by an exact number of seconds for a look at positions. Both consume the same clips, so each call
 * moves the playing sources forward. Level changes need one block to settle before samples are
 * compared.
 */
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/platform/Log.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// A mono clip whose sample i is value(i).
template <typename F> ClipPtr makeClip(int frames, int rate, F value) {
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) samples[size_t(i)] = value(i);
    return AudioClip::fromSamples("generated", std::move(samples), 1, rate);
}

ClipPtr constantClip(float value, double seconds, int rate = Mixer::kSampleRate) {
    return makeClip(int(seconds * rate), rate, [=](int) { return value; });
}

// The result is interleaved stereo: frame k has its left sample at 2 * k and its right at 2 * k +
// 1, so [10] in the tests is the left side of frame 5.
std::vector<float> render(Mixer& mixer, int frames) {
    std::vector<float> out(2 * size_t(frames));
    mixer.render(out.data(), frames);
    return out;
}

} // namespace

TEST(Mixer, LevelsAddUpFromTheSourcesGroupToTheRoot) {
    struct Case {
        float master, music, effect, expected;
    };
    const float half = 20 * std::log10(0.5f);
    // Levels in decibels add along the path to the root: half is about -6.02, so two of them bring
    // 0.5 down to 0.125. The {-90, 20} row sums to -70, which would give about 0.000158, far above
    // the 1e-6 tolerance, if the root's own level were not treated as silence first.
    const Case cases[] = {
        {0, 0, 0, 0.5f},
        {half, 0, 0, 0.25f},
        {half, half, 0, 0.125f},
        {0, 0, -80, 0.5f},   // a sibling's level does not reach the source
        {-80, 0, 0, 0},      // silence at the root silences everything below it
        {0, -80, 0, 0},
        {-90, 20, 0, 0},     // below -80 is silence even with a boost underneath
        {-40, -30, 0, 0.5f * std::pow(10.f, -70 / 20.f)},
    };
    for (const auto& c : cases) {
        Mixer mixer;
        auto master = mixer.addGroup("vol");
        auto music = mixer.addGroup("vol1", master);
        mixer.addGroup("volEffect", master);
        AudioSource source = mixer.createSource(music);
        source.setClip(constantClip(0.5f, 1));
        source.setLoop(true);
        source.play();
        render(mixer, 256);
        EXPECT_TRUE(mixer.setFloat("vol", c.master));
        EXPECT_TRUE(mixer.setFloat("vol1", c.music));
        EXPECT_TRUE(mixer.setFloat("volEffect", c.effect));
        render(mixer, 256); // the level glides to its new value across one block
        auto out = render(mixer, 256);
        EXPECT_NEAR(out[0], c.expected, 1e-6) << c.master << " " << c.music << " " << c.effect;
        EXPECT_NEAR(out[511], c.expected, 1e-6);
        EXPECT_EQ(mixer.getFloat("vol1"), c.music);
    }
}

TEST(Mixer, UnknownParameterIsRefusedWithALogLine) {
    Mixer mixer;
    mixer.addGroup("vol");
    std::vector<std::string> lines;
    auto previous = Log::setSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_FALSE(mixer.setFloat("volume", -3));
    // The sink refers to the local lines vector, so the old one must be back before the test ends.
    Log::setSink(previous);
    EXPECT_FALSE(mixer.getFloat("volume"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Audio: no mixer parameter volume");
}

TEST(Mixer, SourcesSumAndTheOutputIsClipped) {
    Mixer mixer;
    auto master = mixer.addGroup("vol");
    AudioSource a = mixer.createSource(master), b = mixer.createSource(master);
    a.setClip(constantClip(0.25f, 1));
    b.setClip(constantClip(0.5f, 1));
    a.play();
    b.play();
    EXPECT_NEAR(render(mixer, 64)[10], 0.75f, 1e-6);
    // 6 dB is a factor of nearly 2, so the sum 0.75 would become about 1.5 and is cut to 1. The
    // next block is thrown away because the level is still gliding in it.
    mixer.setFloat("vol", 6);
    render(mixer, 64);
    EXPECT_EQ(render(mixer, 64)[10], 1.f);
}

TEST(Mixer, ResamplesAClipToTheDeviceRate) {
    // A ramp at half the device rate: every second output frame falls between two clip frames.
    Mixer mixer;
    AudioSource source = mixer.createSource(mixer.addGroup("vol"));
    source.setClip(makeClip(2000, Mixer::kSampleRate / 2, [](int i) { return float(i) / 2000; }));
    source.play();
    auto out = render(mixer, 1000);
    // Output frame k reads the clip at k / 2. For k = 3 that is 1.5, halfway between samples
    // 0.0005 and 0.001, so 0.00075 is expected.
    for (int k = 0; k < 1000; ++k) ASSERT_NEAR(out[2 * size_t(k)], float(k) / 2 / 2000, 1e-6) << k;
    EXPECT_DOUBLE_EQ(source.time(), 0.5 * 1000 / (Mixer::kSampleRate / 2));
}

TEST(Mixer, PlayPositionFollowsTheSilentDeviceExactly) {
    Mixer mixer;
    auto device = AudioDevice::silent(mixer);
    AudioSource source = mixer.createSource(mixer.addGroup("vol"));
    source.setClip(constantClip(0.1f, 3, 6000)); // resampled, 3 s
    source.setLoop(true);
    EXPECT_FALSE(source.isPlaying());

    source.play();
    EXPECT_TRUE(source.isPlaying());
    for (int i = 0; i < 60; ++i) device->advance(1.0 / 60);
    EXPECT_DOUBLE_EQ(source.time(), 1.0);

    // Pausing keeps the position, so play goes on from 1.0; stop, further down, rewinds to 0.
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    device->advance(0.5);
    EXPECT_DOUBLE_EQ(source.time(), 1.0);
    source.play(); // resumes
    device->advance(0.25);
    EXPECT_DOUBLE_EQ(source.time(), 1.25);

    source.setTime(2.5);
    EXPECT_DOUBLE_EQ(source.time(), 2.5); // seen at once, before the mixer has caught up
    device->advance(1.0);
    EXPECT_DOUBLE_EQ(source.time(), 0.5); // wrapped around the 3 s loop
    EXPECT_TRUE(source.isPlaying());

    source.play(); // a playing source restarts
    EXPECT_DOUBLE_EQ(source.time(), 0.0);
    device->advance(0.5);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.time(), 0.0);
    source.setTime(1.5);
    source.play(); // a stopped source starts where it was put
    device->advance(0.5);
    EXPECT_DOUBLE_EQ(source.time(), 2.0);
}

TEST(Mixer, AClipThatStopsLoopingPlaysToItsEndAndStops) {
    Mixer mixer;
    auto device = AudioDevice::silent(mixer);
    auto master = mixer.addGroup("vol");
    AudioSource source = mixer.createSource(master);
    source.setClip(constantClip(0.1f, 2));
    source.setLoop(true);
    source.play();
    device->advance(2.5);
    EXPECT_DOUBLE_EQ(source.time(), 0.5);
    source.setLoop(false);
    // 0.5 + 1.4 = 1.9 s is still inside the 2 s clip; the next 0.2 s passes its end, after which
    // the position reads 0, not 2.
    device->advance(1.4);
    EXPECT_TRUE(source.isPlaying());
    device->advance(0.2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.time(), 0.0);

    // Silence at the root still lets positions run on, and nothing is mixed.
    mixer.setFloat("vol", -80);
    source.setLoop(true);
    source.play();
    device->advance(2.25);
    EXPECT_DOUBLE_EQ(source.time(), 0.25);
    EXPECT_EQ(render(mixer, 64)[0], 0.f);
}

TEST(Mixer, ClipChangeStopsAndRewinds) {
    Mixer mixer;
    auto device = AudioDevice::silent(mixer);
    AudioSource source = mixer.createSource(mixer.addGroup("vol"));
    source.setClip(constantClip(0.1f, 2));
    source.play();
    device->advance(1);
    source.setClip(constantClip(0.2f, 2));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.time(), 0.0);
    source.play();
    // Reading 0.2 from the very first sample shows that nothing of the old 0.1 clip is left over.
    EXPECT_NEAR(render(mixer, 16)[0], 0.2f, 1e-6);

    source.setClip(nullptr); // an empty source plays nothing and does not fail
    source.play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(render(mixer, 16)[0], 0.f);
}
