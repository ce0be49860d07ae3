/*
 * Steps a Music component frame by frame on a silent device and compares mixer levels, channel
 * positions, flags and log lines with worked-out times. A test builds a Rig, fills the clip lists
 * by hand where it needs them, calls Music and lets frames pass; the last test loads its lists
 * from folders instead. Fades and waiting swaps advance only while frames run, so checks right
 * after a call see the starting state. Many waits add a frame or two, because a routine may notice
 * the end of a fade or clip a frame later.
 */
#include "game/audio/Music.hpp"

#include "engine/audio/AudioDevice.hpp"
#include "engine/platform/Log.hpp"
#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace game;
using engine::AudioClip;
using engine::ClipPtr;

namespace {

// 1/64 s frames and clips at 1500 Hz keep every time and position exact in binary.
constexpr float kDt = 1.f / 64;
// One frame covers 1500 / 64 = 23.4375 samples, a sum of powers of two.
constexpr int kClipRate = 1500;

// The sample count sets the length: 30 s makes 45000 samples.
ClipPtr silentClip(double seconds, const std::string& name = "piece") {
    return AudioClip::fromSamples(name, std::vector<float>(size_t(seconds * kClipRate), 0.f), 1, kClipRate);
}

// A steady non-zero value, so that a rendered sample shows directly which gains were applied.
ClipPtr constantClip(float value, double seconds) {
    return AudioClip::fromSamples("level", std::vector<float>(size_t(seconds * kClipRate), value), 1, kClipRate);
}

// Collects log lines for as long as it lives, then puts the earlier sink back. The sink holds this
// object's address, so the object must stay where it was built.
struct LogCapture {
    std::vector<std::string> lines;
    engine::Log::Sink previous =
        engine::Log::setSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    ~LogCapture() { engine::Log::setSink(previous); }
};

// The audio manager on a silent device, stepped frame by frame like the game loop.
struct Rig {
    // The order of the members matters: the device and Music use the mixer, and Music also uses
    // the library. Destruction runs in reverse, so the scene that owns Music goes before both.
    engine::Mixer mixer;
    std::unique_ptr<engine::AudioDevice> device = engine::AudioDevice::silent(mixer);
    engine::AudioLibrary library;
    engine::Scene scene;
    Music& music;

    // By default there are no resource folders, so the clip lists start empty and tests assign
    // their own.
    explicit Rig(engine::Resources resources = engine::Resources({}))
        : library(std::move(resources)), music(scene.root().addChild("audio").addComponent<Music>(mixer, library)) {}

    // Music updates first and the mix advances after it. A clip started during a frame therefore
    // already stands at kDt when the frame returns, which is why some checks below subtract kDt
    // from a position.
    void frame() {
        scene.step(kDt);
        device->advance(kDt);
    }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a sum such as a fade time less kDt does
        // not lose a frame to rounding: 2.5 s is 160 frames.
        for (int i = 0, n = int(seconds / kDt + 0.5); i < n; ++i) frame();
    }
    // Steps until `done` holds; false if it never did within `limit` seconds.
    template <typename F> bool runUntil(F done, double limit) {
        // The condition is tested before each frame, so stepping stops on the first frame where it
        // holds and runs none if it holds already.
        for (int i = 0, n = int(limit / kDt); i < n; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    float level(const char* parameter) const { return *mixer.getFloat(parameter); }
    // Renders one block of 512 stereo frames and returns a sample near its end. This moves the
    // playing clips on as well.
    float loudness() {
        std::vector<float> out(2 * 512);
        mixer.render(out.data(), 512);
        return out[1000];
    }
};

} // namespace

// The fades here cover 70 dB in 5 s, or 14 dB per second. Counted from SwapTrack(1), the old piece
// fades from 0 to 5 s, the new one starts at 1 s and reaches full level at 6 s, and only then does
// the waiting swap to track 2 begin.
TEST(Music, SwapFromSilenceFadesInAndCrossFadesOutBeforeIn) {
    Rig rig;
    Music& m = rig.music;
    m.myMusic = {silentClip(30, "title"), silentClip(30, "tutorial"), silentClip(30, "game")};

    m.SwapTrack(0);
    EXPECT_TRUE(m.track1.isPlaying());
    EXPECT_EQ(m.track1.clip(), m.myMusic[0]);
    EXPECT_TRUE(m.swapMusicInProgress);
    EXPECT_FALSE(m.noPlaying);
    EXPECT_FLOAT_EQ(m.topMusicdB, -10);
    EXPECT_FLOAT_EQ(rig.level("vol1"), -80);
    rig.run(2.5);
    EXPECT_NEAR(rig.level("vol1"), -45, 0.01); // linear, half way
    rig.run(2.5);
    EXPECT_FLOAT_EQ(rig.level("vol1"), -10);
    EXPECT_FALSE(m.swapMusicInProgress);
    EXPECT_TRUE(m.track1.loop()); // an ordinary track simply loops

    m.SwapTrack(1);
    EXPECT_FALSE(m.mixerGroup1Playing);
    rig.run(0.5);
    // Half a second at 14 dB per second: -10 - 7 = -17.
    EXPECT_NEAR(rig.level("vol1"), -17, 0.01);
    EXPECT_FALSE(m.track2.isPlaying()); // the new piece waits for fadeInDelay
    m.SwapTrack(2); // requested while the first swap runs: it waits for it
    // One frame past the 1 s delay, so that the fade-in has made its first step: 14 / 64, about
    // 0.22 dB above -80.
    rig.run(0.5 + kDt);
    EXPECT_TRUE(m.track2.isPlaying());
    EXPECT_EQ(m.track2.clip(), m.myMusic[1]);
    EXPECT_FLOAT_EQ(rig.level("vol2"), -80 + 70 * kDt / 5);
    rig.run(4 - kDt);
    EXPECT_FLOAT_EQ(rig.level("vol1"), -80);
    EXPECT_FALSE(m.track1.isPlaying()); // stopped at the end of its fade-out
    EXPECT_EQ(m.track, 1);
    // One frame short of 6 s: the swap still runs, and the request for track 2 has not yet changed
    // the current track.
    rig.run(1 - kDt);
    EXPECT_EQ(m.track, 1);
    EXPECT_TRUE(m.swapMusicInProgress);

    // The fade-in ends, and in the same frame the waiting swap goes on, back on channel 1.
    rig.frame();
    EXPECT_FLOAT_EQ(rig.level("vol2"), -10);
    EXPECT_EQ(m.track, 2);
    EXPECT_TRUE(m.mixerGroup1Playing);
    EXPECT_TRUE(m.swapMusicInProgress);
}

// A swap to -1 starts no new piece, so its fade-out alone decides when the swap ends: 5 s, without
// the extra second for a delayed fade-in.
TEST(Music, SwapToSilenceFadesOutAndStops) {
    Rig rig;
    Music& m = rig.music;
    m.myMusic = {silentClip(30), silentClip(30)};
    m.SwapTrack(0);
    rig.run(5);
    m.SwapTrack(1);
    rig.run(7); // channel 2 carries track 1 now
    ASSERT_FALSE(m.swapMusicInProgress);

    m.SwapTrack(-1);
    EXPECT_TRUE(m.swapMusicInProgress);
    rig.run(2.5);
    EXPECT_NEAR(rig.level("vol2"), -45, 0.01);
    EXPECT_TRUE(m.track2.isPlaying());
    // The extra frame lets the swap see the finished fade, stop the channel and clear its flag.
    rig.run(2.5 + kDt);
    EXPECT_FLOAT_EQ(rig.level("vol2"), -80);
    EXPECT_FALSE(m.track2.isPlaying());
    EXPECT_TRUE(m.noPlaying);
    EXPECT_FALSE(m.swapMusicInProgress);

    // From silence the next piece starts on channel 1 again.
    m.SwapTrack(0);
    EXPECT_TRUE(m.mixerGroup1Playing);
    EXPECT_TRUE(m.track1.isPlaying());
}

// Plays each looping track up to its hand-over position and checks that the second channel takes
// over there, with that track's own fades.
TEST(Music, RefinedLoopsHandOverAtTheirPositions) {
    struct Case {
        // Positions are in seconds of the old piece and fades in seconds. A fade of 0 means none:
        // the new piece starts at full level, or the old one keeps its level to the end.
        int track;
        double handOverAt, fadeIn, fadeOutAt, fadeOut;
    };
    // Track 4, for example: the new lap starts when the old one reaches 62.4 s and fades in for 5
    // s; at 67.4 s the old one begins a 10 s fade-out.
    const Case cases[] = {
        {3, 61.32, 5, 0, 0},
        {4, 62.4, 5, 67.4, 10},
        {5, 123, 12, 135.48, 8},
        {6, 155, 0, 0, 0},
        {7, 81.24, 0, 81.24, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("track " + std::to_string(c.track));
        Rig rig;
        Music& m = rig.music;
        // Eight entries make index 7 valid, and 170 s is longer than the latest position in the
        // table, 155 s.
        m.myMusic.assign(8, silentClip(170));
        m.SwapTrack(c.track);
        // Outlasts the opening 5 s fade, so that the swap flag checked later belongs to the
        // hand-over.
        rig.run(6);
        ASSERT_FALSE(m.swapMusicInProgress);
        EXPECT_FALSE(m.track1.isPlaying() && m.track2.isPlaying());

        // Jumps to one second before the hand-over instead of playing through the whole piece.
        m.track1.setTime(c.handOverAt - 1);
        ASSERT_TRUE(rig.runUntil([&] { return m.track2.isPlaying(); }, 2));
        // Handed over on the first frame that saw the position reached (the frame's mix has run
        // since), the new channel from the start.
        EXPECT_GE(m.track1.time() - kDt, c.handOverAt);
        EXPECT_LT(m.track1.time() - kDt, c.handOverAt + kDt);
        // Exactly one mixed frame: the new lap started at 0 in this very frame.
        EXPECT_DOUBLE_EQ(m.track2.time(), kDt);
        EXPECT_FALSE(m.mixerGroup1Playing);
        // Track 6 has no fade at all, so its hand-over is complete at once.
        EXPECT_EQ(m.swapMusicInProgress, c.fadeIn > 0 || c.fadeOut > 0);
        EXPECT_FLOAT_EQ(rig.level("vol2"), c.fadeIn > 0 ? -80.f : -10.f);
        EXPECT_FLOAT_EQ(rig.level("vol1"), -10);

        if (c.fadeIn > 0) {
            // Stops one frame before the end of the fade, then takes that last frame alone, which
            // pins the fade's length to the frame.
            rig.run(c.fadeIn - kDt);
            EXPECT_LT(rig.level("vol2"), -10);
            rig.frame();
            EXPECT_FLOAT_EQ(rig.level("vol2"), -10);
        }
        if (c.fadeOut > 0) {
            // For track 7 this holds at once, as its fade-out starts at the hand-over position
            // itself.
            ASSERT_TRUE(rig.runUntil([&] { return m.track1.time() >= c.fadeOutAt; }, 30));
            EXPECT_FLOAT_EQ(rig.level("vol1"), -10); // the old piece at full level until its position
            rig.run(c.fadeOut + kDt);
            EXPECT_FLOAT_EQ(rig.level("vol1"), -80);
        } else {
            EXPECT_FLOAT_EQ(rig.level("vol1"), -10);
        }
        rig.run(2 * kDt);
        EXPECT_FALSE(m.swapMusicInProgress);
        // The next lap watches channel 2, which stops looping so that it too can hand over.
        EXPECT_FALSE(m.track2.loop());

        // The old piece plays to its end and stops rather than wrapping.
        m.track1.setTime(169.5);
        rig.run(0.5 + 2 * kDt);
        EXPECT_FALSE(m.track1.isPlaying());
        EXPECT_TRUE(m.track2.isPlaying());
    }
}

// The hand-over position follows from the clip's length: 40 - 10 = 30 s. Number 100 selects the
// first ambience, whose full level is -30 dB rather than the -10 of music.
TEST(Music, AmbienceHandsOverTenSecondsBeforeItsEnd) {
    Rig rig;
    Music& m = rig.music;
    m.myAmbient = {silentClip(40)};
    m.SwapTrack(100);
    EXPECT_TRUE(m.trackIsAmbient);
    EXPECT_FLOAT_EQ(m.topMusicdB, -30);
    rig.run(6);
    EXPECT_FALSE(m.track1.loop());

    m.track1.setTime(29);
    ASSERT_TRUE(rig.runUntil([&] { return m.track2.isPlaying(); }, 2));
    EXPECT_GE(m.track1.time() - kDt, 30);
    EXPECT_LT(m.track1.time() - kDt, 30 + kDt);
    EXPECT_EQ(m.track2.clip(), m.myAmbient[0]);
    rig.run(2.5);
    // A linear fade from -40 to -30 would stand at -35 here.
    EXPECT_GT(rig.level("vol2"), -40 + 10.f / 2); // ease out: past half way at half time
    EXPECT_LT(rig.level("vol2"), -30);
    rig.run(2.5);
    EXPECT_FLOAT_EQ(rig.level("vol2"), -30);
    // Five seconds after the hand-over the old piece is at 35 s, where its own fade is just about
    // to begin.
    EXPECT_FLOAT_EQ(rig.level("vol1"), -30); // fading from 5 s before the end
    rig.run(2 * kDt);
    EXPECT_FALSE(m.swapMusicInProgress);
    EXPECT_LT(rig.level("vol1"), -30);
    rig.run(5);
    EXPECT_FALSE(m.track1.isPlaying()); // its clip ended while it faded
    // The clip ran out before the fade-out got down to -40.
    EXPECT_GT(rig.level("vol1"), -40);
    EXPECT_FALSE(m.track2.loop());
}

TEST(Music, APieceTooShortForItsRefinedLoopJustLoops) {
    Rig rig;
    Music& m = rig.music;
    m.myMusic.assign(8, silentClip(60)); // track 3 hands over at 61.32 s
    m.myAmbient = {silentClip(12)};      // an ambience needs 15 s
    for (int track : {3, 100}) {
        // A new capture for each track, so that each starts with no lines: the first is the swap
        // itself, the second the warning.
        LogCapture log;
        m.SwapTrack(track);
        rig.run(12);
        ASSERT_EQ(log.lines.size(), 2u);
        EXPECT_NE(log.lines[1].find("too short for its refined loop"), std::string::npos) << log.lines[1];
        // The second swap lands on the other channel, so the flag tells which one to check.
        auto& current = m.mixerGroup1Playing ? m.track1 : m.track2;
        EXPECT_TRUE(current.loop()) << track;
        EXPECT_TRUE(current.isPlaying()) << track;
    }
}

TEST(Music, NumbersOutsideTheirListsLogAndPlayNothing) {
    Rig rig;
    Music& m = rig.music;
    // An empty entry is handled like a number past the end of the list: it is logged and nothing
    // plays.
    m.myMusic = {silentClip(10), nullptr}; // the second clip failed to load
    m.myEffects = {silentClip(1)};
    LogCapture log;
    m.MusicStart(5, -1);
    m.SwapTrack(1);
    m.SwapTrack(100);
    m.PlayEffect(3, 1);
    m.PlayEffect(-1, 2);
    m.PlayVoice(nullptr, true);
    rig.run(1);
    // SwapTrack logs the request before it looks for the clip, while MusicStart logs only the
    // failure. The current track stays -1 throughout, since a refused request does not change it.
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Music: no clip for track 5",
                             "Music: swap to track 1 | current track: -1",
                             "Music: no clip for track 1",
                             "Music: swap to track 100 | current track: -1",
                             "Music: no clip for track 100",
                             "Music: no clip for effect 3",
                             "Music: no clip for effect -1",
                             "Music: no voice clip to play",
                         }));
    EXPECT_TRUE(m.noPlaying);
    EXPECT_FALSE(m.swapMusicInProgress);
    for (auto* s : {&m.track1, &m.track2, &m.trackVoice, &m.trackEffect, &m.trackEffect2}) EXPECT_FALSE(s->isPlaying());
}

// The fade is twice as long as a swap's: 70 dB in 10 s, so -45 after 5 s.
TEST(Music, MusicStartFadesInOverTenSecondsAndStopsTheOtherChannel) {
    Rig rig;
    Music& m = rig.music;
    m.myMusic = {silentClip(30), silentClip(30)};
    m.SwapTrack(0);
    rig.run(5);
    m.SwapTrack(1);
    rig.run(7);
    ASSERT_TRUE(m.track2.isPlaying());

    m.MusicStart(0, -1);
    // The other channel is cut at once, without a fade-out.
    EXPECT_FALSE(m.track2.isPlaying());
    EXPECT_TRUE(m.track1.isPlaying());
    EXPECT_EQ(m.track, 0);
    EXPECT_EQ(m.lastTrack, 0);
    EXPECT_FALSE(m.trackIsAmbient);
    EXPECT_TRUE(m.swapMusicInProgress);
    rig.run(5);
    EXPECT_NEAR(rig.level("vol1"), -45, 0.01);
    rig.run(5);
    EXPECT_FLOAT_EQ(rig.level("vol1"), -10);
    EXPECT_FALSE(m.swapMusicInProgress);
}

TEST(Music, TrailerVoiceOfTheStartFadesOutOnTheNextSwap) {
    Rig rig;
    Music& m = rig.music;
    m.myMusic = {silentClip(30), silentClip(20, "trailer")};
    // The second number picks a clip from the same music list to play on the voice channel; -1, as
    // in the other tests, plays none.
    m.MusicStart(0, 1);
    EXPECT_TRUE(m.trailerVoicePlaying);
    EXPECT_EQ(m.trackVoice.clip(), m.myMusic[1]);
    EXPECT_FALSE(m.trackVoice.loop());
    rig.run(10);
    EXPECT_FLOAT_EQ(rig.level("volVoice"), 0);

    m.SwapTrack(0);
    EXPECT_FALSE(m.trailerVoicePlaying);
    rig.run(m.VoiceDelay / 2 + kDt);
    EXPECT_FALSE(m.trackVoice.isPlaying());
    // Once the trailer has been faded out and stopped, the level goes back to that of a spoken
    // line, so that the next voice is heard.
    EXPECT_FLOAT_EQ(rig.level("volVoice"), m.topVoicedB + m.VoiceBoostdB);
}

// Channel 1 replaces whatever is playing, while channel 2 lets it finish. A request for channel 2
// is dropped when it equals the last one accepted, whether that is playing or queued.
TEST(Music, EffectChannelOneCutsAndChannelTwoQueuesWithoutRepeats) {
    Rig rig;
    Music& m = rig.music;
    for (int i = 0; i < 6; ++i) m.myEffects.push_back(silentClip(0.5, "effect" + std::to_string(i)));

    m.PlayEffect(1, 1);
    rig.run(0.25);
    m.PlayEffect(2, 1);
    EXPECT_EQ(m.trackEffect.clip(), m.myEffects[2]);
    EXPECT_DOUBLE_EQ(m.trackEffect.time(), 0);
    EXPECT_FALSE(m.trackEffect.loop());

    LogCapture log;
    m.PlayEffect(4, 2); // idle: plays at once
    m.PlayEffect(4, 2); // repeats what is playing
    m.PlayEffect(5, 2);
    m.PlayEffect(5, 2); // repeats the last queued
    // Accepted although effect 4 is still playing, because the last queued is 5. The queue becomes
    // 5, 4.
    m.PlayEffect(4, 2);
    EXPECT_EQ(m.effectsQueue, (std::vector<int>{5, 4}));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"EFFECT added to queue: 5 | queue count: 1",
                                                   "EFFECT added to queue: 4 | queue count: 2"}));

    // Each queued effect follows when channel 2 falls idle, in order.
    std::vector<std::string> heard;
    // 200 frames are 3.125 s, ample for three clips of half a second. A name is noted only when it
    // differs from the last, which works because no effect follows itself.
    for (int i = 0; i < 200; ++i) {
        rig.frame();
        if (m.trackEffect2.isPlaying() && (heard.empty() || heard.back() != m.trackEffect2.clip()->name()))
            heard.push_back(m.trackEffect2.clip()->name());
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"effect4", "effect5", "effect4"}));
    EXPECT_TRUE(m.effectsQueue.empty());
}

// Ducking lowers the music by 12 dB, from -10 to -22, and the way back takes twice as long as the
// way down.
TEST(Music, VoiceDucksTheMusicAndRestoresIt) {
    Rig rig;
    Music& m = rig.music;
    m.myMusic = {silentClip(60)};
    m.SwapTrack(0);
    rig.run(6);
    ClipPtr line = silentClip(2, "line");

    m.PlayVoice(line, true);
    EXPECT_FALSE(m.trackVoice.isPlaying()); // the line starts after half the voice delay
    rig.run(m.MusicVolVoiceFadeDuration / 2);
    // Half of the 12 dB after half of the fade.
    EXPECT_NEAR(rig.level("vol1"), -10 - 6, 0.01);
    EXPECT_FLOAT_EQ(rig.level("vol2"), -80); // an idle channel below the ducked level is left alone
    ASSERT_TRUE(rig.runUntil([&] { return m.trackVoice.isPlaying(); }, 1));
    EXPECT_FALSE(m.trackVoice.loop());
    EXPECT_FLOAT_EQ(rig.level("volVoice"), m.topVoicedB + m.VoiceBoostdB);
    rig.run(1);
    EXPECT_FLOAT_EQ(rig.level("vol1"), -22);
    ASSERT_TRUE(rig.runUntil([&] { return !m.trackVoice.isPlaying(); }, 2));
    rig.run(m.MusicVolVoiceFadeDuration + kDt);
    // One duck duration is half of the way back: -22 + 6 = -16.
    EXPECT_NEAR(rig.level("vol1"), -16, 0.2); // half way back over twice the duck's duration
    rig.run(m.MusicVolVoiceFadeDuration);
    EXPECT_FLOAT_EQ(rig.level("vol1"), -10);

    // A second line while one plays: the first fades out, the music is not ducked twice.
    m.PlayVoice(silentClip(3, "first"), true);
    rig.run(1);
    m.PlayVoice(silentClip(1, "second"), true);
    EXPECT_TRUE(m.MuteOldLineTweener.isRunning());
    rig.run(m.VoiceDelay / 2 + kDt);
    EXPECT_EQ(m.trackVoice.clip()->name(), "second");
    // Ducking a second time from the lowered level would give -34.
    EXPECT_FLOAT_EQ(rig.level("vol1"), -22);
    rig.run(1 + 2 * m.MusicVolVoiceFadeDuration + 2 * kDt);
    EXPECT_FLOAT_EQ(rig.level("vol1"), -10);
}

// The end of a voice line normally raises the music again. Here the line ends while channel 1
// fades out for a swap, so its level is compared on every frame: a single rise would mean that the
// old piece was brought back.
TEST(Music, AVoiceEndingDuringASwapLeavesTheOldPieceFadingOut) {
    Rig rig;
    Music& m = rig.music;
    m.myMusic = {silentClip(60), silentClip(60)};
    m.SwapTrack(0);
    rig.run(6);
    m.PlayVoice(silentClip(2, "line"), true);
    rig.run(1);
    m.SwapTrack(1);
    float last = rig.level("vol1");
    for (int i = 0; i < int(5 / kDt); ++i) {
        rig.frame();
        ASSERT_LE(rig.level("vol1"), last) << "frame " << i;
        last = rig.level("vol1");
    }
    EXPECT_FALSE(m.trackVoice.isPlaying());
    EXPECT_FLOAT_EQ(last, -80);
    EXPECT_FALSE(m.track1.isPlaying());
}

// The slider and the voice lines use separate mixer levels, volSpeech and volVoice, so starting or
// ending a line leaves the player's setting alone.
TEST(Music, TheSpeechSliderOutlivesEveryVoiceLine) {
    Rig rig;
    Music& m = rig.music;
    m.ApplySpeechVolume(50);
    m.PlayVoice(constantClip(0.5f, 2), true);
    rig.run(1);
    EXPECT_FLOAT_EQ(rig.level("volVoice"), m.topVoicedB + m.VoiceBoostdB);
    // -30 dB is a factor of about 0.0316, so 0.5 comes out near 0.0158.
    EXPECT_NEAR(rig.loudness(), 0.5f * std::pow(10.f, -30 / 20.f), 1e-6);
    rig.run(2);
    EXPECT_FALSE(m.trackVoice.isPlaying());
    EXPECT_FLOAT_EQ(rig.level("volSpeech"), -30);
}

TEST(Music, ANewPieceIsNotStoppedByTheFadeOutOfTheOldOne) {
    Rig rig;
    Music& m = rig.music;
    m.myMusic = {silentClip(60), silentClip(60)};
    m.SwapTrack(0);
    rig.run(6);
    m.SwapTrack(-1); // fades channel 1 out and would stop it at the end
    rig.run(1);
    m.MusicStart(1, -1); // music switched on again: channel 1 gets the new piece
    // Long enough for the abandoned 5 s fade-out to have ended and for the new 10 s fade-in to be
    // complete.
    rig.run(10);
    EXPECT_TRUE(m.track1.isPlaying());
    EXPECT_EQ(m.track1.clip(), m.myMusic[1]);
    EXPECT_FALSE(m.noPlaying);
    EXPECT_FLOAT_EQ(rig.level("vol1"), -10);
}

TEST(Music, LoopingVoiceNeverRestoresAndEndsOnlyWhenStopped) {
    Rig rig;
    Music& m = rig.music;
    m.myMusic = {silentClip(60)};
    m.SwapTrack(0);
    rig.run(6);

    // With false the clip loops, the music is not ducked and the returned routine keeps running
    // until the channel is stopped.
    auto routine = m.PlayVoice(silentClip(1, "chicks"), false);
    // Three times the clip's length, so it must have wrapped.
    rig.run(3);
    EXPECT_TRUE(m.trackVoice.isPlaying());
    EXPECT_TRUE(m.trackVoice.loop());
    EXPECT_FLOAT_EQ(rig.level("vol1"), -10); // no ducking
    EXPECT_TRUE(m.isRunning(routine));
    m.trackVoice.stop();
    rig.run(2 * kDt);
    EXPECT_FALSE(m.isRunning(routine));
    EXPECT_FLOAT_EQ(rig.level("vol1"), -10);
}

// At zero the request is dropped before a clip is even assigned, for both kinds of voice.
TEST(Music, SpeechVolumeZeroPlaysNoVoiceAtAll) {
    Rig rig;
    Music& m = rig.music;
    EXPECT_FLOAT_EQ(m.ApplySpeechVolume(0), -80);
    for (bool fade : {true, false}) {
        m.PlayVoice(silentClip(1), fade);
        rig.run(1);
        EXPECT_FALSE(m.trackVoice.isPlaying()) << fade;
        EXPECT_FALSE(m.trackVoice.clip());
    }
}

// Every row checks all the levels, so a slider that touched another's level would show at once.
// The same percentage need not give the same level: 75 is -10 dB on master but -5 dB on effects.
TEST(Music, EachSliderSetsOnlyItsOwnLevel) {
    struct Move {
        const char* slider;
        float percent;
        float vol, volMusic, volSpeech, volEffect;
    };
    // Applied in order on one manager: later rows see what earlier ones left.
    const Move moves[] = {
        {"master", 75, -10, 0, 0, 0},
        {"music", 50, -10, -30, 0, 0},
        {"master", 25, -40, -30, 0, 0}, // the music level survives a move of the master slider
        {"speech", 50, -40, -30, -30, 0},
        {"effects", 75, -40, -30, -30, -5},
        {"master", 0, -80, -30, -30, -5},
        {"music", 100, -80, 0, -30, -5},
    };
    Rig rig;
    Music& m = rig.music;
    // The effects slider plays the first effect as a preview, so the list needs one.
    m.myEffects = {silentClip(1)};
    for (const auto& move : moves) {
        SCOPED_TRACE(std::string(move.slider) + " " + std::to_string(move.percent));
        // Copied into a string so that == compares the text and not the pointers.
        std::string slider = move.slider;
        float returned = slider == "master"  ? m.ApplyMasterVolume(move.percent)
                         : slider == "music" ? m.ApplyMusicVolume(move.percent)
                         : slider == "speech" ? m.ApplySpeechVolume(move.percent)
                                              : m.ApplyEffectVolume(move.percent, true);
        EXPECT_FLOAT_EQ(rig.level("vol"), move.vol);
        EXPECT_FLOAT_EQ(rig.level("volMusic"), move.volMusic);
        EXPECT_FLOAT_EQ(rig.level("volSpeech"), move.volSpeech);
        EXPECT_FLOAT_EQ(rig.level("volEffect"), move.volEffect);
        EXPECT_FLOAT_EQ(rig.level("volEffect2"), move.volEffect);
        EXPECT_FLOAT_EQ(returned, slider == "master"  ? move.vol
                                  : slider == "music" ? move.volMusic
                                  : slider == "speech" ? move.volSpeech
                                                       : move.volEffect);
    }
    EXPECT_TRUE(m.trackEffect.isPlaying()); // the effects slider's preview
    EXPECT_EQ(m.trackEffect.clip(), m.myEffects[0]);
}

// A swap raises its channel to -10 dB even with the music slider at zero. The silence comes from
// the separate music level, so raising the slider brings back the running piece without a new
// swap.
TEST(Music, MusicVolumeZeroSilencesSwapsAndRaisingItBringsThePieceBack) {
    Rig rig;
    Music& m = rig.music;
    m.myMusic = {constantClip(0.5f, 30)};
    m.myEffects = {constantClip(0.25f, 30)};
    m.ApplyMusicVolume(0);
    m.SwapTrack(0);
    m.PlayEffect(0, 1);
    rig.run(6);
    EXPECT_FLOAT_EQ(rig.loudness(), 0.25f); // the effect alone
    m.ApplyMusicVolume(100);
    // This block is thrown away, so that the next sample is taken a full block after the level
    // changed.
    rig.loudness();
    // -10 dB is a factor of about 0.316, so 0.25 + 0.5 * 0.316 is about 0.408.
    EXPECT_NEAR(rig.loudness(), 0.25f + 0.5f * std::pow(10.f, -10 / 20.f), 1e-5);
}

TEST(Music, LoadsItsListsFromTheResourceFoldersInNameOrder) {
    namespace fs = std::filesystem;
    const fs::path fixtures = fs::path(HF_SOURCE_DIR) / "tests/fixtures/audio";
    // The process id keeps test runs at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("hf-music-" + std::to_string(::getpid()));
    fs::create_directories(root / "Audio/Music");
    fs::create_directories(root / "Audio/Effects");
    fs::create_directories(root / "Audio/Voices");
    // Copied in reverse order, so that the order of creation cannot pass for the order of names.
    fs::copy_file(fixtures / "tone-22k-mono.ogg", root / "Audio/Music/01-tutorial.ogg");
    fs::copy_file(fixtures / "tone-48k-stereo.ogg", root / "Audio/Music/00-title.ogg");
    fs::copy_file(fixtures / "tone-48k-stereo.ogg", root / "Audio/Effects/00-open.ogg");
    fs::copy_file(fixtures / "tone-22k-mono.ogg", root / "Audio/Voices/chicsLow.ogg");
    {
        // The inner scope ends before the folder is removed, because streamed music may read its
        // file for as long as the Rig lives.
        Rig rig(engine::Resources({root}));
        Music& m = rig.music;
        ASSERT_EQ(m.myMusic.size(), 2u);
        EXPECT_EQ(m.myMusic[0]->name(), "00-title");
        EXPECT_EQ(m.myMusic[1]->name(), "01-tutorial");
        EXPECT_TRUE(m.myMusic[0]->streamed());
        ASSERT_EQ(m.myEffects.size(), 1u);
        EXPECT_FALSE(m.myEffects[0]->streamed());
        // No ambience folder was made; the list is then just empty.
        EXPECT_TRUE(m.myAmbient.empty());
        ClipPtr chicks = m.LoadVoice("chicsLow");
        ASSERT_TRUE(chicks);
        EXPECT_FALSE(chicks->streamed());
        // A second load returns the same clip object rather than decoding the file again.
        EXPECT_EQ(m.LoadVoice("chicsLow"), chicks);

        m.SwapTrack(1);
        m.PlayVoice(chicks, false);
        rig.run(1);
        EXPECT_TRUE(m.track1.isPlaying());
        EXPECT_TRUE(m.trackVoice.isPlaying());
        EXPECT_NE(rig.loudness(), 0.f);
    }
    fs::remove_all(root);
}
