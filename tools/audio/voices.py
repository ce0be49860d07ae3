"""The endings' short sung lines and the looping chick peeps of Hugo's room.

An ending line is a few bars of wordless humming over a small band; it is rendered into a loop
long enough that its tail never wraps, then cut where the sound has died away.
"""

import numpy as np

import arrange as a
import synth as s

MINOR = (0, 2, 3, 5, 7, 8, 10)


def sung(loop, scale, line, vowel, vel=0.6, octave=0, position=0.0, alter=None):
    """Hums parsed notes as one breath per note, each gliding briefly from the note before."""
    previous = None
    for bar, beat, degree, beats in line:
        midi = scale.midi(degree, (alter or {}).get(bar)) + 12 * octave
        n = s.samples(loop.beat_sec(beats) + 0.25)
        f = float(s.midi_hz(midi))
        path = np.full(n, f)
        if previous is not None:
            k = min(n, s.samples(0.07))
            path[:k] = s.glide(previous, f, k, 0.5)
        x = np.linspace(0, 1, n)
        env = s.adsr(n, 0.08, 0.3, 0.85, n / s.SR - 0.3, 0.28) * (1 - 0.15 * x)
        sound = s.voice(path, vowel, vel, rng=loop.rng) * env
        loop.place("voice", sound, bar * loop.beats_per_bar + beat, position=position, jitter=0)
        previous = f


def band(bpm, bars, seed, tail_s=2.5):
    loop = a.Loop(bpm, bars + int(np.ceil(tail_s * bpm / 60 / 4)) + 1, seed=seed)
    loop.bus("voice", reverb=0.45, echo=(loop.beat_sec(0.75), 0.2, 0.25))
    loop.bus("pad", reverb=0.5)
    loop.bus("keys", reverb=0.4)
    loop.bus("bass", reverb=0.1)
    return loop


def chords(loop, scale, progression, vel=0.3, keys=s.felt_piano, keys_vel=0.35, arpeggio=0.0):
    """(bar, beat, beats, root degree, offsets, alter) chords on pad, keys and bass."""
    for bar, beat, beats, root, offsets, alter in progression:
        at = bar * loop.beats_per_bar + beat
        tones = [scale.midi(root + o, alter) - 12 for o in offsets]
        for i, m in enumerate(tones):
            loop.note("pad", s.pad, m, at, beats, vel, position=-0.4 + 0.8 * i / max(len(tones) - 1, 1))
            if keys_vel:
                loop.note("keys", keys, m, at + i * arpeggio, beats, keys_vel, position=0.2 - 0.1 * i)
        loop.note("bass", s.bass, tones[0] - 12, at, beats, 0.45)


LONGEST = 8.0


def cut(x):
    """The rendered ending up to where its tail has died away, at most `LONGEST` seconds; a held
    last chord fades out over its final stretch."""
    level = np.abs(x).max(axis=0)
    loud = np.nonzero(level > level.max() * 10 ** (-60 / 20))[0]
    end = min(loud[-1] + 1, s.samples(LONGEST))
    return x[:, :end] * s.fall(end, s.samples(0.9))


def good(rng):
    """Warm and triumphant: a rising call, the subdominant's lift, home on a high tonic."""
    C = a.Scale(60)
    loop = band(100, 3, 41)
    line = a.phrase(["0:0.5 2:0.5 4:0.5 7:1.5 5:0.5 6:0.5", "7:1 9:0.5 8:0.5 7:2", "7:4"])
    sung(loop, C, line, "ah", vel=0.6)
    chords(loop, C, [(0, 0, 2, 0, (0, 2, 4), None), (0, 2, 2, 3, (0, 2, 4), None),
                     (1, 0, 2, 4, (0, 2, 4, 6), None), (1, 2, 6, 0, (0, 2, 4, 7), None)], arpeggio=0.06)
    for i, m in enumerate((84, 88, 91, 96)):
        loop.note("keys", s.kalimba, m, 6 + 0.25 * i, 0.5, 0.3, position=0.4)
    loop.place("bass", s.soft_kick(0.4), 0)
    loop.place("bass", s.soft_kick(0.4), 6)
    return cut(loop.mix(s.impulse(rng, 3.0, 2.2)))


def paranoia(rng):
    """Uneasy: a hum that keeps slipping a semitone, over chords that never settle."""
    A = a.Scale(57, MINOR)
    loop = band(90, 3, 43)
    line = a.phrase(["4:1 5:1 4:1.5 r:0.5", "4:1 5:0.5 4:0.5 3:2", "4:4"])
    sung(loop, A, line, "mm", vel=0.7, octave=1, alter={1: {3: 1}})
    chords(loop, A, [(0, 0, 4, 0, (0, 2, 4, 5), None), (1, 0, 4, 5, (0, 2, 4, 6), None),
                     (2, 0, 4, 4, (0, 3, 4), None)], vel=0.28, keys_vel=0.25)
    for b in range(0, 12, 2):  # a slow, soft heartbeat
        loop.place("bass", s.soft_kick(0.3), b)
        loop.place("bass", s.soft_kick(0.18), b + 0.35)
    return cut(loop.mix(s.impulse(rng, 3.0, 2.6)))


def food(rng):
    """Gently sad: a falling hum in D minor, a kalimba echoing it."""
    D = a.Scale(62, MINOR)
    loop = band(96, 3, 47)
    line = a.phrase(["4:1.5 3:0.5 2:1 1:1", "2:1 1:1 -1:1.5 r:0.5", "0:4"])
    sung(loop, D, line, "oo", vel=0.6)
    a.play(loop, "keys", s.kalimba, D, line, 0, vel=0.22, octave=1, position=0.4, legato=0.5)
    chords(loop, D, [(0, 0, 2, 0, (0, 2, 4), None), (0, 2, 2, 5, (0, 2, 4), None),
                     (1, 0, 2, 3, (0, 2, 4, 5), {5: 1}), (1, 2, 2, 4, (0, 2, 4), {6: 1}),
                     (2, 0, 4, 0, (0, 2, 4), None)], vel=0.26, keys=s.pluck, keys_vel=0.3, arpeggio=0.1)
    return cut(loop.mix(s.impulse(rng, 3.0, 2.4)))


def danger(rng):
    """Uneasy: soft plucks pulsing on one low note under a diminished hum, left unresolved."""
    E = a.Scale(52, MINOR)
    loop = band(96, 3, 53)
    for k in range(20):
        loop.note("bass", s.pluck, 40 if k % 4 != 3 else 41, k * 0.5, 0.35, 0.5 - 0.012 * k)
    line = a.phrase(["4:1.5 5:0.5 4:2", "4:1 5:1 6:1 5:1", "4:4"])
    sung(loop, E, line, "oh", vel=0.6, octave=1, alter={2: {4: -1}})
    chords(loop, E, [(0, 0, 4, 0, (0, 2, 4), None), (1, 0, 4, 5, (0, 2, 4), None),
                     (2, 0, 4, 1, (0, 2, 4), {4: -1})], vel=0.25, keys_vel=0.2)
    return cut(loop.mix(s.impulse(rng, 3.0, 2.4)))


def veg(rng):
    """Wistful: picked strings in E minor, a hum that reaches up and settles low."""
    E = a.Scale(64, MINOR)
    loop = band(96, 3, 59)
    line = a.phrase(["r:1 4:1 7:1 6:1", "5:1.5 4:0.5 2:2", "0:4"])
    sung(loop, E, line, "oo", vel=0.6)
    for bar, root in ((0, 0), (0.5, 5), (1, 3), (1.5, 4), (2, 0)):
        for k, o in enumerate((0, 4, 7, 9)):
            loop.note("keys", s.pluck, E.midi(root + o) - 12, bar * 4 + k * 0.5, 1.5, 0.42, position=-0.3 + 0.2 * k)
    chords(loop, E, [(0, 0, 4, 0, (0, 2, 4), None), (1, 0, 4, 3, (0, 2, 4), None),
                     (2, 0, 4, 0, (0, 2, 4, 8), None)], vel=0.22, keys_vel=0.0)
    return cut(loop.mix(s.impulse(rng, 3.0, 2.4)))


# --- chick ambience -------------------------------------------------------------------------------

def chicks(rng, seconds, flock, pause):
    """`flock` chicks, each with its own voice, peeping in short runs with pauses around `pause` s."""
    loop = a.Loop(60, seconds, beats_per_bar=1, seed=61 + flock)  # one beat per second
    loop.bus("peeps", reverb=0.3)
    for c in range(flock):
        base = loop.rng.uniform(2500, 3500)
        where = loop.rng.uniform(-0.7, 0.7)
        shape = loop.rng.choice(["down", "down", "arch", "up"])
        t = loop.rng.uniform(0, pause)
        while t < seconds:
            for _ in range(int(loop.rng.integers(1, 5))):
                sound = s.peep(loop.rng, base * loop.rng.uniform(0.95, 1.06), loop.rng.uniform(0.07, 0.14),
                               loop.rng.uniform(0.2, 0.45), shape)
                loop.place("peeps", s.lowpass(s.pad_tail(sound, 0.02), 4500, 3), t, position=where, jitter=0)
                t += loop.rng.uniform(0.13, 0.26)
            t += loop.rng.exponential(pause)
    n = loop.n
    rustle = s.spectral(loop.rng.standard_normal((2, n)), lambda f: s.band_gain(700, 1.2)(f))
    rustle *= 0.004 * (1 + 0.5 * np.sin(2 * np.pi * np.arange(n) / n * 7))
    return loop.mix(s.impulse(rng, 1.5, 0.8, brightness=4000)) + rustle


def chicks_low(rng):
    return chicks(rng, 24, 3, 3.5)


def chicks_mid(rng):
    return chicks(rng, 20, 5, 2.0)
