#pragma once
// The game's audio manager: music and ambience on two alternating channels (cross-fades and the
// per-track refined loop), voice lines with the music ducked under them, and two effect channels,
// the second with a queue. All timing runs on the game loop (tweens and routines of this component).
//
// Mixer routing, levels in dB:
//   "vol" (master slider)
//     "volMusic" (music slider)   "vol1" track1, "vol2" track2
//     "volSpeech" (speech slider) "volVoice" trackVoice
//     "volEffect" trackEffect, "volEffect2" trackEffect2 (effects slider)
// Each slider owns its own level, so moving one never changes what another set, and the channel
// levels ("vol1", "vol2", "volVoice") stay free for fades and ducking.
#include "engine/audio/AudioLibrary.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/motion/Ease.hpp"
#include "engine/motion/Routine.hpp"
#include "engine/motion/Tween.hpp"
#include "engine/scene/Component.hpp"

#include <array>
#include <vector>

namespace game {

class Music : public engine::Component {
public:
    // Builds the groups and sources in `mixer` and loads the clip lists from `library`.
    Music(engine::Mixer& mixer, engine::AudioLibrary& library);

    // Starts music from silence (game start, music switched on); the game passes -1 for `voiceStart`.
    void MusicStart(int trackStart, int voiceStart);
    // Cross-fades to `newTrack` (0..99 music, 100+ ambience) or, when negative, fades to silence.
    engine::RoutineHandle SwapTrack(int newTrack);
    // `track` 1: effect channel 1, cutting what it plays; any other value: channel 2, queued.
    void PlayEffect(int effectNumber, int track);
    // A voice line with the music ducked and restored; without `musicFadeOut` the clip loops until
    // another part stops the voice channel.
    engine::RoutineHandle PlayVoice(engine::ClipPtr clip, bool musicFadeOut);
    // "Audio/Voices/<name>", loaded once.
    engine::ClipPtr LoadVoice(const std::string& name);
    // Music switched off in the settings.
    void PauseMusic();

    // The settings sliders, in percent. Each returns the level it set in dB (the master one is the
    // controller's `topVolume`, the effects one its `effectVolume`); the effects slider also plays
    // effect 0 as a preview when asked.
    float ApplyMasterVolume(float percent);
    float ApplyMusicVolume(float percent);
    float ApplySpeechVolume(float percent);
    float ApplyEffectVolume(float percent, bool preview);

    // A linear (or eased) fade of a mixer level; fades of a channel die when the channel gets a new clip.
    engine::TweenHandle FadeLevel(const char* parameter, float from, float to, float duration,
                                  engine::Ease ease = engine::Ease::Linear);

    engine::Mixer& mixer;
    engine::AudioSource track1, track2, trackVoice, trackEffect, trackEffect2;
    std::vector<engine::ClipPtr> myMusic, myEffects, myAmbient;

    float gameStartFadeIn = 10, fadeInDuration = 5, fadeOutDuration = 5, fadeInDelay = 1;
    int track = -1, lastTrack = -1;
    bool mixerGroup1Playing = true, noPlaying = true, swapMusicInProgress = false, trackIsAmbient = true,
         trailerVoicePlaying = false;
    float topMusicdB = 0, topVoicedB = 0;
    float MusicGlobalOffsetdB = -10, AmbientGlobalOffsetdB = -20;
    float VoiceBoostdB = 0, MusicVolVoiceFadedB = -12, MusicVolVoiceFadeDuration = 0.5f, VoiceDelay = 0.6f;
    std::vector<int> effectsQueue;

    // Refined loops, by table index: where the hand-over starts (and its fade-in), where the old
    // piece starts fading out (and for how long), in seconds of the old piece.
    static constexpr std::array<double, 8> rlNewPosition{0, 61.32, 92.92, 62.4, 123, 0, 155, 81.24};
    static constexpr std::array<double, 8> rlNewDuration{0, 5, 0, 5, 12, 0, 0, 0};
    static constexpr std::array<double, 8> rlOldPosition{0, 0, 92.92, 67.4, 135.48, 0, 0, 81.24};
    static constexpr std::array<double, 8> rlOldDuration{0, 0, 15, 10, 8, 0, 0, 5};

    engine::TweenHandle muteMusicTweener, muteMusicTweener2, restoreMusicTweener, MuteOldLineTweener,
        MuteOldAmbientTweener;
    engine::RoutineHandle refinedLoop;

    // The percentages last applied by the sliders.
    float masterVolume = 75, musicVolume = 100, speechVolume = 100, effectVolume = 75;

protected:
    void update(float dt) override;

private:
    engine::Routine swapTrack(int newTrack);
    engine::Routine playVoice(engine::ClipPtr clip, bool musicFadeOut);
    engine::Routine watchRefinedLoop();
    void startRefinedLoop();
    void stopRefinedLoop();

    // The clip of a track number (music, ambience); null, after a log line, outside the lists.
    engine::ClipPtr trackClip(int number) const;
    engine::ClipPtr effectClip(int number) const;
    // Gives a music channel a piece, looping, and sets `topMusicdB` for it.
    void assignMusic(engine::AudioSource& channel, const engine::ClipPtr& clip, bool ambient);
    engine::AudioSource& current() { return mixerGroup1Playing ? track1 : track2; }
    engine::AudioSource& other() { return mixerGroup1Playing ? track2 : track1; }
    const char* currentLevel() const { return mixerGroup1Playing ? "vol1" : "vol2"; }
    const char* otherLevel() const { return mixerGroup1Playing ? "vol2" : "vol1"; }
    float level(const char* parameter) const;
    void playOnce(engine::AudioSource& channel, const engine::ClipPtr& clip);

    engine::AudioLibrary& library_;
};

} // namespace game
