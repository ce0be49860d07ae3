/*
 * Plays music and ambience on two alternating channels, and voice lines and effects on channels of
 * their own, through one tree of mixer groups. A start or a swap puts a piece on a channel, fades
 * its level in and starts a watcher routine, which hands the piece over to the other channel near
 * its end. mixerGroup1Playing says which channel is on the air, and swapMusicInProgress makes a
 * new swap wait until the running fades are over. A voice line lowers the music, waits for its
 * clip to end and raises the music again if the same channel is still on the air.
 */
#include "game/audio/Music.hpp"

#include "engine/motion/Tweens.hpp"
#include "engine/platform/Log.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/util/Util.hpp"

#include <algorithm>

namespace game {
namespace {

using engine::AudioSource;
using engine::ClipPtr;
using engine::Ease;
using engine::Routine;

constexpr float kSilence = engine::Mixer::kSilencedB;
// An ambience hands over this long before its end, fading the new channel in over kAmbientFadeIn.
constexpr double kAmbientHandOver = 10;
// With these numbers an ambience of 120 s hands over at 110 s, the new channel is at full level at
// 115 s, and there the old one starts its fade-out, which the end of its clip at 120 s cuts short.
constexpr float kAmbientFadeIn = 5;
constexpr float kAmbientFadeOut = 10;
// The ambience hand-over fades up from this level and down to it, where the other fades use
// kSilence.
constexpr float kAmbientFloor = -40;

// The refined-loop table index of a music track; -1 for a track that simply loops.
int refinedLoopIndex(int track) {
    // The result indexes the four rl tables without a further check, so it has to stay within 0 to
    // 7. Track 4 gives 3: the new lap starts at 62.4 s with a 5 s fade-in, and at 67.4 s, when it
    // is at full level, the old one starts a 10 s fade-out.
    switch (track) {
    case 3: return 1;
    case 4: return 3;
    case 5: return 4;
    case 6: return 6;
    case 7: return 7;
    default: return -1;
    }
}

} // namespace

// A group's name is also the parameter that setFloat and FadeLevel take for its level, so renaming
// a group means renaming it in those calls too.
Music::Music(engine::Mixer& mixer_, engine::AudioLibrary& library) : mixer(mixer_), library_(library) {
    auto master = mixer.addGroup("vol");
    auto music = mixer.addGroup("volMusic", master);
    auto speech = mixer.addGroup("volSpeech", master);
    track1 = mixer.createSource(mixer.addGroup("vol1", music));
    track2 = mixer.createSource(mixer.addGroup("vol2", music));
    trackVoice = mixer.createSource(mixer.addGroup("volVoice", speech));
    trackEffect = mixer.createSource(mixer.addGroup("volEffect", master));
    trackEffect2 = mixer.createSource(mixer.addGroup("volEffect2", master));
    mixer.setFloat("vol1", kSilence);
    mixer.setFloat("vol2", kSilence);

    // The library's worker reads them in this order: the effects first, as the title's first frame
    // may already play one, the music only after the logo.
    myEffects = library_.folder("Audio/Effects", engine::AudioClip::Load::Cached);
    myMusic = library_.folder("Audio/Music", engine::AudioClip::Load::Streamed);
    myAmbient = library_.folder("Audio/Ambient", engine::AudioClip::Load::Streamed);
}

// --- Music and ambience ---------------------------------------------------------------------------

void Music::MusicStart(int trackStart, int voiceStart) {
    // A negative number becomes a huge size_t and fails the size check, so -1 ends here with the
    // log line and the present music untouched.
    ClipPtr clip = size_t(trackStart) < myMusic.size() ? myMusic[size_t(trackStart)] : nullptr;
    if (!clip) {
        engine::Log::errorf("Music: no clip for track ", trackStart);
        return;
    }
    // Whatever the other channel still carries would play on under the new start.
    scene()->tweens().kill(&track2);
    // FadeLevel tags the fades of "vol2" with the address of track2, which is how the kill above
    // finds them.
    track2.stop();
    mixer.setFloat("vol1", kSilence);
    // This has to come before the fade below, as it also sets topMusicdB, the level that fade ends
    // on.
    assignMusic(track1, clip, false);
    track1.play();
    mixerGroup1Playing = true;
    noPlaying = false;
    track = lastTrack = trackStart;
    trackIsAmbient = false;

    if (voiceStart == -1) {
        startRefinedLoop();
    } else {
        // With a voice number there is no lap watcher: the piece loops plainly, as assignMusic has
        // set it.
        MuteOldAmbientTweener.kill();
        stopRefinedLoop();
    }
    // A swap asked for during this fade waits for its end: with the default 10 s, one asked for
    // after 3 s waits another 7.
    swapMusicInProgress = true;
    FadeLevel("vol1", kSilence, topMusicdB, gameStartFadeIn).onComplete([this] { swapMusicInProgress = false; });

    if (voiceStart >= 0) {
        if (ClipPtr voice = size_t(voiceStart) < myMusic.size() ? myMusic[size_t(voiceStart)] : nullptr) {
            // The voice comes from the music list and rises together with the music;
            // trailerVoicePlaying tells the next swap to fade it out.
            mixer.setFloat("volVoice", kSilence);
            playOnce(trackVoice, voice);
            trailerVoicePlaying = true;
            FadeLevel("volVoice", kSilence, topVoicedB + VoiceBoostdB, gameStartFadeIn);
        } else {
            engine::Log::errorf("Music: no clip for voice ", voiceStart);
        }
    }
}

// A swap is a routine because it may have to wait, first for a running fade and then for
// fadeInDelay.
engine::RoutineHandle Music::SwapTrack(int newTrack) { return startRoutine(swapTrack(newTrack)); }

Routine Music::swapTrack(int newTrack) {
    engine::Log::infof("Music: swap to track ", newTrack, " | current track: ", track);
    ClipPtr clip;
    // A number without a clip ends the swap before anything has changed, so the present piece
    // plays on. A negative number needs no clip.
    if (newTrack >= 0 && !(clip = trackClip(newTrack))) co_return;

    if (trailerVoicePlaying) {
        trailerVoicePlaying = false;
        // The fade takes 0.3 s with the default VoiceDelay; the level goes back up only after the
        // stop, so the cut voice is not heard again.
        FadeLevel("volVoice", topVoicedB + VoiceBoostdB, kSilence, VoiceDelay / 2).onComplete([this] {
            trackVoice.stop();
            mixer.setFloat("volVoice", VoiceBoostdB + topVoicedB);
        });
    }
    if (swapMusicInProgress) co_await engine::waitWhile([this] { return swapMusicInProgress; });

    // The watcher holds references to both channels and flips mixerGroup1Playing itself, so it has
    // to end before the swap moves the channels.
    stopRefinedLoop();
    MuteOldAmbientTweener.kill();
    swapMusicInProgress = true;

    if (newTrack < 0) {
        AudioSource* channel = &current();
        FadeLevel(currentLevel(), topMusicdB, kSilence, fadeOutDuration).onComplete([this, channel] {
            channel->stop();
            // From here on there is nothing to cross-fade from, so the next swap starts on channel
            // 1 without fadeInDelay.
            noPlaying = true;
            swapMusicInProgress = false;
        });
        co_return;
    }

    const bool ambient = newTrack > 99;
    track = newTrack;
    if (noPlaying) {
        noPlaying = false;
        mixerGroup1Playing = true;
    } else {
        AudioSource* old = &current();
        // topMusicdB still belongs to the old piece here; assignMusic replaces it further down.
        // With the defaults the old piece is silent after 5 s, while the new one starts after 1 s
        // and is at full level after 6.
        FadeLevel(currentLevel(), topMusicdB, kSilence, fadeOutDuration).onComplete([old] { old->stop(); });
        // Flipped before the wait, so that a voice line ending meanwhile sees that its ducked
        // channel is off the air.
        mixerGroup1Playing = !mixerGroup1Playing;
        co_await engine::wait(fadeInDelay);
    }
    mixer.setFloat(currentLevel(), kSilence);
    assignMusic(current(), clip, ambient);
    current().play();
    // Set before the watcher starts, as it chooses between the ambience timing and the tables by
    // this flag.
    trackIsAmbient = ambient;
    startRefinedLoop();
    FadeLevel(currentLevel(), kSilence, topMusicdB, fadeInDuration).onComplete([this] { swapMusicInProgress = false; });
}

void Music::startRefinedLoop() {
    // Ending the previous watcher first keeps two of them from moving the same channels.
    stopRefinedLoop();
    refinedLoop = startRoutine(watchRefinedLoop());
}

void Music::stopRefinedLoop() { stopRoutine(refinedLoop); }

// One lap per pass: the channel carrying the piece ("old") hands the piece over, from its start, to
// the other channel ("new"), which then carries it on the next lap.
Routine Music::watchRefinedLoop() {
    while (true) {
        AudioSource& old = current();
        AudioSource& fresh = other();
        const char* oldLevel = currentLevel();
        const char* newLevel = otherLevel();
        // A channel without a clip counts as 0 s long, which fails the length check below.
        const double length = old.clip() ? old.clip()->length() : 0;

        double handOverAt, fadeIn, fadeOutAt, fadeOut;
        Ease ease = Ease::Linear;
        float fadeInFrom = kSilence, fadeOutTo = kSilence;
        if (trackIsAmbient) {
            // The check below lets an ambience through from 15 s on: there the hand-over falls at
            // 5 s, just as long as the fade-in.
            handOverAt = length - kAmbientHandOver;
            fadeIn = kAmbientFadeIn;
            fadeOutAt = length - kAmbientHandOver + kAmbientFadeIn;
            fadeOut = kAmbientFadeOut;
            ease = Ease::OutQuad;
            fadeInFrom = fadeOutTo = kAmbientFloor;
        } else {
            int index = refinedLoopIndex(track);
            if (index < 0) {
                old.setLoop(true);
                co_return;
            }
            handOverAt = rlNewPosition[size_t(index)];
            fadeIn = rlNewDuration[size_t(index)];
            fadeOutAt = rlOldPosition[size_t(index)];
            fadeOut = rlOldDuration[size_t(index)];
        }
        // A piece too short for its hand-over would wrap before reaching it, or end in silence.
        if (handOverAt < fadeIn || handOverAt >= length || (fadeOut > 0 && fadeOutAt >= length)) {
            engine::Log::errorf("Music: track ", track, " (", length, " s) is too short for its refined loop, looping it");
            old.setLoop(true);
            co_return;
        }

        // Awaiting only when needed: a position already reached costs no frame.
        auto reached = [&old](double seconds) { return [&old, seconds] { return old.time() >= seconds; }; };
        // assignMusic left the channel looping. If it wrapped, its time would jump back to the
        // start and the wait for fadeOutAt could miss its mark.
        old.setLoop(false);
        if (old.time() < handOverAt) co_await engine::waitUntil(reached(handOverAt));
        // In a short ambience the channel to be reused may still be fading: at 20 s length, the
        // old fade ends 15 s into the new lap, but the next hand-over comes at 10 s.
        if (trackIsAmbient) MuteOldAmbientTweener.kill();
        swapMusicInProgress = true;
        // Without a fade-in nothing would raise the level later, so the new lap starts at full
        // level.
        mixer.setFloat(newLevel, fadeIn > 0 ? kSilence : topMusicdB);
        assignMusic(fresh, old.clip(), trackIsAmbient);
        fresh.play();
        // From here current() is the new lap; the references and level names taken at the top of
        // the pass still mean the old and new channels of this one.
        mixerGroup1Playing = !mixerGroup1Playing;

        engine::TweenHandle in, out;
        if (fadeIn > 0) in = FadeLevel(newLevel, fadeInFrom, topMusicdB, float(fadeIn), ease);
        if (fadeOut > 0) {
            if (old.time() < fadeOutAt) co_await engine::waitUntil(reached(fadeOutAt));
            out = FadeLevel(oldLevel, topMusicdB, fadeOutTo, float(fadeOut), ease);
            if (trackIsAmbient) {
                // Kept in a member so that a swap or the next hand-over can still kill this fade
                // after the pass has ended.
                MuteOldAmbientTweener = out;
                out = {}; // the ambience's next lap does not wait for the old one to fade
            }
        }
        auto fading = [&in, &out] { return in.isRunning() || out.isRunning(); };
        if (fading()) co_await engine::waitWhile(fading);
        swapMusicInProgress = false;
    }
}

void Music::PauseMusic() {
    // Both channels, as two pieces sound together during a cross-fade or a hand-over.
    track1.pause();
    track2.pause();
}

// --- Effects --------------------------------------------------------------------------------------

void Music::PlayEffect(int effectNumber, int channel) {
    ClipPtr clip = effectClip(effectNumber);
    if (!clip) return;
    if (channel == 1) {
        if (trackEffect.isPlaying()) trackEffect.stop();
        playOnce(trackEffect, clip);
        return;
    }
    if (!trackEffect2.isPlaying()) {
        playOnce(trackEffect2, clip);
        return;
    }
    // An effect equal to the last one waiting, or to the one playing when none waits, is dropped.
    // While 4 plays, another 4 is dropped, but 5 and then 4 are both queued.
    bool repeat = effectsQueue.empty() ? trackEffect2.clip() == clip : effectsQueue.back() == effectNumber;
    if (repeat) return;
    effectsQueue.push_back(effectNumber);
    engine::Log::infof("EFFECT added to queue: ", effectNumber, " | queue count: ", effectsQueue.size());
}

void Music::update(float) {
    if (effectsQueue.empty() || trackEffect2.isPlaying()) return;
    int next = effectsQueue.front();
    effectsQueue.erase(effectsQueue.begin());
    if (ClipPtr clip = effectClip(next)) playOnce(trackEffect2, clip);
}

// --- Voice ----------------------------------------------------------------------------------------

engine::RoutineHandle Music::PlayVoice(ClipPtr clip, bool musicFadeOut) {
    return startRoutine(playVoice(std::move(clip), musicFadeOut));
}

engine::ClipPtr Music::LoadVoice(const std::string& name) {
    return library_.clip("Audio/Voices/" + name, engine::AudioClip::Load::Cached);
}

Routine Music::playVoice(ClipPtr clip, bool musicFadeOut) {
    // With the speech slider at 0 the line is skipped before the music is ducked.
    if (speechVolume == 0) co_return;
    if (!clip) {
        engine::Log::error("Music: no voice clip to play");
        co_return;
    }
    // A duck or restore left from the previous line would pull the same levels against the fades
    // started below.
    muteMusicTweener.kill();
    muteMusicTweener2.kill();
    restoreMusicTweener.kill();
    const float voiceLevel = topVoicedB + VoiceBoostdB;
    if (trackVoice.isPlaying()) MuteOldLineTweener = FadeLevel("volVoice", voiceLevel, kSilence, VoiceDelay / 2);
    if (musicFadeOut) {
        // For music at -10 dB this gives -22. The checks below leave a channel already under it
        // alone, as a fade to it would make a silent channel audible.
        const float ducked = topMusicdB + MusicVolVoiceFadedB;
        if (level("vol1") > ducked) muteMusicTweener = FadeLevel("vol1", level("vol1"), ducked, MusicVolVoiceFadeDuration);
        if (level("vol2") > ducked) muteMusicTweener2 = FadeLevel("vol2", level("vol2"), ducked, MusicVolVoiceFadeDuration);
    }
    co_await engine::wait(VoiceDelay / 2);

    if (trackVoice.isPlaying()) {
        // The old line's fade goes before the level is reset, or it would pull the new line down.
        MuteOldLineTweener.kill();
        trackVoice.stop();
    }
    trackVoice.setClip(clip);
    trackVoice.setLoop(!musicFadeOut);
    mixer.setFloat("volVoice", voiceLevel);
    trackVoice.play();
    // Remembers which channel was on the air; if a swap or hand-over has flipped it by the end of
    // the line, the music is not raised below.
    const bool duckedGroup1 = mixerGroup1Playing;
    co_await engine::waitWhile([this] { return trackVoice.isPlaying(); });

    mixer.setFloat("volVoice", VoiceBoostdB + topVoicedB);
    // A channel that a swap took off the air meanwhile is fading out: raising it again would bring
    // the old piece back at full level until its fade-out cuts it off.
    if (musicFadeOut && mixerGroup1Playing == duckedGroup1)
        restoreMusicTweener =
            FadeLevel(currentLevel(), level(currentLevel()), topMusicdB, 2 * MusicVolVoiceFadeDuration);
}

// --- Settings -------------------------------------------------------------------------------------

float Music::ApplyMasterVolume(float percent) {
    masterVolume = percent;
    float dB = Util::MasterVolumeSettingTodB(percent);
    mixer.setFloat("vol", dB);
    return dB;
}

float Music::ApplyMusicVolume(float percent) {
    musicVolume = percent;
    float dB = Util::MusicVolumeSettingTodB(percent, 0);
    mixer.setFloat("volMusic", dB);
    return dB;
}

float Music::ApplySpeechVolume(float percent) {
    // playVoice reads this percentage too, and plays nothing at 0.
    speechVolume = percent;
    float dB = Util::SpeechVolumeSettingTodB(percent);
    mixer.setFloat("volSpeech", dB);
    return dB;
}

float Music::ApplyEffectVolume(float percent, bool preview) {
    effectVolume = percent;
    float dB = Util::EffectVolumeSettingTodB(percent, 30);
    mixer.setFloat("volEffect", dB);
    mixer.setFloat("volEffect2", dB);
    // After the levels are set, so the preview is heard at the new one; on channel 1 it cuts the
    // preview before it instead of queueing.
    if (preview) PlayEffect(0, 1);
    return dB;
}

// --- Helpers --------------------------------------------------------------------------------------

engine::TweenHandle Music::FadeLevel(const char* parameter, float from, float to, float duration, Ease ease) {
    // Copied, as the tween keeps using the name after this call has returned.
    std::string name = parameter;
    auto handle = engine::tween::value(*this, from, to, duration, [this, name](float dB) { mixer.setFloat(name, dB); });
    handle.ease(ease);
    const std::string_view p = parameter;
    // The tag is the address of the channel, the same key that assignMusic and MusicStart kill by.
    if (p == "vol1") handle.id(&track1);
    else if (p == "vol2") handle.id(&track2);
    else if (p == "volVoice") handle.id(&trackVoice);
    return handle;
}

ClipPtr Music::trackClip(int number) const {
    const auto& list = number > 99 ? myAmbient : myMusic;
    // Track 99 is entry 99 of the music, track 105 entry 5 of the ambience.
    size_t index = size_t(number > 99 ? number - 100 : number);
    if (number >= 0 && index < list.size() && list[index]) return list[index];
    engine::Log::errorf("Music: no clip for track ", number);
    return nullptr;
}

ClipPtr Music::effectClip(int number) const {
    if (number >= 0 && size_t(number) < myEffects.size() && myEffects[size_t(number)]) return myEffects[size_t(number)];
    engine::Log::errorf("Music: no clip for effect ", number);
    return nullptr;
}

void Music::assignMusic(AudioSource& channel, const ClipPtr& clip, bool ambient) {
    // A fade left from the channel's previous piece (and its stop at the end) must not touch this one.
    scene()->tweens().kill(&channel);
    channel.setClip(clip);
    channel.setLoop(true);
    // With the default offsets, music plays at -10 dB and ambience at -30. Both channels share
    // this value, so a fade of the old piece has to read it before this call.
    topMusicdB = MusicGlobalOffsetdB + (ambient ? AmbientGlobalOffsetdB : 0);
}

// A parameter the mixer has no value for counts as silent, so playVoice does not try to duck it.
float Music::level(const char* parameter) const { return mixer.getFloat(parameter).value_or(kSilence); }

void Music::playOnce(AudioSource& channel, const ClipPtr& clip) {
    channel.setClip(clip);
    channel.setLoop(false);
    channel.play();
}

} // namespace game
