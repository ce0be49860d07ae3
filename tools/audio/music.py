"""The three music loops and the room ambience.

Each piece is a whole number of bars; notes that ring past the last bar wrap into the first.
Chords are (root degree, chord-tone offsets, altered steps); melodies are bars of degree:beats.
"""

import numpy as np

import arrange as a
import synth as s


def chord_notes(scale, chord, octave=0):
    root, offsets, alter = chord
    return [scale.midi(root + o, alter) + 12 * octave for o in offsets]


def pad_bar(loop, scale, chord, bar, bars=1, vel=0.35, octave=-1, **kw):
    at = bar * loop.beats_per_bar
    length = bars * loop.beats_per_bar
    for i, m in enumerate(chord_notes(scale, chord, octave)):
        loop.note("pad", s.pad, m, at, length - 0.3, vel, position=(-0.5 + i * 0.33), **kw)


def bass_bar(loop, scale, chord, bar, beats=(0,), length=3.5, vel=0.6, instrument=s.bass):
    root = scale.midi(chord[0], chord[2]) - 24
    while root > 50:
        root -= 12
    for b in beats:
        loop.note("bass", instrument, root, bar * loop.beats_per_bar + b, length, vel)


# --- 0: title -------------------------------------------------------------------------------------

F = a.Scale(65)  # F4
T_A = [(0, (0, 2, 4, 6), None), (2, (0, 2, 4, 6), None), (3, (0, 2, 4, 6, 8), None), (4, (0, 2, 4, 5), None)]
T_B = [(1, (0, 2, 4, 8), None), (3, (0, 2, 4, 6), None), (-3, (0, 2, 4, 6), None),
       (3, (0, 2, 4, 5), {5: -1}), (1, (0, 2, 4), None), (-3, (0, 2, 4, 6), None),
       (3, (0, 2, 4, 6), None), (4, (0, 3, 4), None)]
T_MELODY_A = a.phrase([
    "r:1 2:0.5 4:0.5 6:1.5 5:0.5",
    "4:2 2:1 4:1",
    "5:1 6:1.5 4:0.5 3:1",
    "4:3 r:1",
    "r:1 2:0.5 4:0.5 7:1.5 6:0.5",
    "4:1 6:1 8:1.5 7:0.5",
    "5:1 6:1 5:0.5 4:0.5 3:1",
    "4:2 1:1 r:1",
])
T_MELODY_B = a.phrase([
    "5:1.5 4:0.5 5:1 7:1",
    "6:3 r:1",
    "5:1 4:1 3:1 1:1",
    "3:1.5 5:1.5 4:1",
    "2:1.5 4:0.5 5:2",
    "6:1 5:1 3:1 4:1",
    "5:2 7:2",
    "6:1 4:1 r:2",
])
T_SPARKLE = a.phrase(["r:0.5 7:0.5 9:0.5 11:0.5 r:0.5 9:0.5 r:1"] * 1)


def title(rng):
    loop = a.Loop(90, 40, seed=11)
    loop.bus("pad", reverb=0.55)
    loop.bus("bass", reverb=0.1)
    loop.bus("piano", reverb=0.4)
    loop.bus("lead", reverb=0.45, echo=(loop.beat_sec(0.75), 0.28, 0.35))
    loop.bus("kalimba", reverb=0.5, echo=(loop.beat_sec(0.75), 0.35, 0.6))
    sections = [("intro", T_A), ("A", T_A * 2), ("A2", T_A * 2), ("B", T_B), ("A3", T_A * 2), ("outro", T_A)]
    bar = 0
    for name, chords in sections:
        for i, chord in enumerate(chords):
            pad_bar(loop, F, chord, bar, vel=0.26 if name in ("intro", "outro") else 0.22)
            if name not in ("intro",):
                bass_bar(loop, F, chord, bar, beats=(0, 2.5) if name == "A3" else (0,),
                         length=2.4 if name == "A3" else 3.6, vel=0.5)
            # broken chord in the felt piano's left hand
            tones = chord_notes(F, chord, -1)
            pattern = [tones[0], tones[2 % len(tones)], tones[1] + 12, tones[2 % len(tones)]]
            if name != "intro":
                for k in range(8):
                    loop.note("piano", s.felt_piano, pattern[k % 4], bar * 4 + k * 0.5, 0.9,
                              0.26 if k % 2 else 0.33, position=-0.25)
            if name in ("intro", "outro", "A2") or (name == "B" and i % 2):
                a.play(loop, "kalimba", s.kalimba, F, [(0, b, d + chord[0], l) for _, b, d, l in T_SPARKLE],
                       bar, vel=0.22, position=0.45, alter={0: chord[2]})
            bar += 1
    a.play(loop, "lead", s.felt_piano, F, T_MELODY_A, 4, vel=0.62, position=0.1)
    a.play(loop, "lead", s.felt_piano, F, T_MELODY_A, 12, vel=0.58, position=0.1, octave=1)
    a.play(loop, "lead", s.kalimba, F, T_MELODY_A, 12, vel=0.2, position=-0.3, octave=0)
    a.play(loop, "lead", s.felt_piano, F, T_MELODY_B, 20, vel=0.6, position=0.1,
           alter={3: {5: -1}})
    a.play(loop, "lead", s.felt_piano, F, T_MELODY_A, 28, vel=0.62, position=0.1)
    a.play(loop, "lead", s.pad, F, T_MELODY_A, 28, vel=0.12, octave=0, position=-0.2, attack=0.15,
           release=0.6, brightness=900.0)
    room = s.impulse(rng, 3.2, 2.6, brightness=4200)
    return loop.mix(room)


# --- 1: tutorial ----------------------------------------------------------------------------------

G = a.Scale(67)  # G4
U_A = [(0, (0, 2, 4), None), (-2, (0, 2, 4), None), (3, (0, 2, 4), None), (4, (0, 2, 4), None),
       (0, (0, 2, 4), None), (2, (0, 2, 4), None), (3, (0, 2, 4), None), (0, (0, 2, 4), None)]
U_B = [(3, (0, 2, 4), None), (4, (0, 2, 4), None), (2, (0, 2, 4), None), (-2, (0, 2, 4), None),
       (1, (0, 2, 4), None), (4, (0, 2, 4), None), (0, (0, 2, 4), None), (4, (0, 2, 4, 6), None)]
U_MELODY_A = a.phrase([
    "4:0.5 4:0.5 7:0.5 r:0.5 6:0.5 4:0.5 2:1",
    "2:0.5 4:0.5 5:0.5 r:0.5 4:0.5 2:0.5 0:1",
    "3:0.5 5:0.5 7:0.5 r:0.5 9:0.5 7:0.5 5:1",
    "4:1 6:0.5 8:0.5 4:1 r:1",
    "4:0.5 4:0.5 7:0.5 r:0.5 9:0.5 7:0.5 6:1",
    "6:0.5 4:0.5 2:0.5 4:0.5 6:1 r:1",
    "5:0.5 4:0.5 3:1 6:0.5 5:0.5 4:1",
    "7:1.5 r:0.5 0:0.5 2:0.5 4:1",
])
U_MELODY_B = a.phrase([
    "7:1.5 5:0.5 3:1 r:1",
    "8:1.5 6:0.5 4:1 r:1",
    "6:1 7:0.5 6:0.5 4:1 2:1",
    "5:3 r:1",
    "5:1 6:0.5 5:0.5 3:1 1:1",
    "4:1 6:1 8:1 11:1",
    "9:0.5 8:0.5 7:1 4:1 r:1",
    "6:0.5 7:0.5 8:0.5 7:0.5 6:1 r:1",
])
U_COUNTER = a.phrase(["r:2 4:0.5 2:0.5 4:1"] * 1)


def tutorial(rng):
    loop = a.Loop(120, 56, seed=23)
    loop.bus("pad", reverb=0.4)
    loop.bus("bass", reverb=0.05)
    loop.bus("pluck", reverb=0.25)
    loop.bus("lead", reverb=0.3, echo=(loop.beat_sec(0.75), 0.22, 0.3))
    loop.bus("kalimba", reverb=0.4, echo=(loop.beat_sec(0.75), 0.3, 0.5))
    loop.bus("drums", reverb=0.15)
    sections = [("intro", U_A[:4]), ("A", U_A), ("A2", U_A), ("B", U_B), ("A3", U_A), ("break", U_B),
                ("A4", U_A), ("outro", U_A[:4])]
    half_second_bar = {6: (3, 4)}  # the seventh bar of A splits C | D
    bar = 0
    for name, chords in sections:
        drums = name not in ("break", "intro")
        for i, chord in enumerate(chords):
            halves = [chord]
            if chords is U_A and i in half_second_bar:
                halves = [(r, (0, 2, 4), None) for r in half_second_bar[i]]
            pad_bar(loop, G, chord, bar, vel=0.16 if name != "break" else 0.26)
            for h, c in enumerate(halves):
                span = 4 // len(halves)
                base = bar * 4 + h * span
                root = G.midi(c[0]) - 24
                while root > 52:
                    root -= 12
                loop.note("bass", s.pluck, root, base, 0.8, 0.75)
                loop.note("bass", s.pluck, root + 7, base + 2 if span == 4 else base + 1.5, 0.6, 0.55)
                tones = chord_notes(G, c, -1)
                for off in ((1, 3) if span == 4 else (1,)):
                    for j, m in enumerate(tones):
                        loop.note("pluck", s.pluck, m, base + off + j * 0.012, 0.25, 0.32, position=0.3 - 0.3 * j)
            if drums:
                for b in (0, 2):
                    loop.place("drums", s.soft_kick(0.55), bar * 4 + b)
                for k in range(8):
                    loop.place("drums", s.shaker(0.35 if k % 2 else 0.2, loop.rng), bar * 4 + k * 0.5, position=0.35)
                if bar % 2 == 1:
                    loop.place("drums", s.woodblock(880, 0.25), bar * 4 + 3.5, position=-0.4)
            else:
                for k in (1, 3):
                    loop.place("drums", s.shaker(0.22, loop.rng, 0.14), bar * 4 + k, position=0.35)
            if name in ("A2", "A4"):
                a.play(loop, "kalimba", s.kalimba, G, [(0, b, d + chord[0], l) for _, b, d, l in U_COUNTER],
                       bar, vel=0.2, position=-0.45, octave=1)
            bar += 1
    for first, vel in ((4, 0.6), (12, 0.62), (28, 0.6), (44, 0.64)):
        a.play(loop, "lead", s.marimba, G, U_MELODY_A, first, vel=vel, position=0.05)
    a.play(loop, "lead", s.marimba, G, U_MELODY_B, 20, vel=0.58, position=0.05)
    a.play(loop, "kalimba", s.kalimba, G, U_MELODY_B, 36, vel=0.32, position=0.2)
    a.play(loop, "lead", s.pluck, G, U_MELODY_A, 44, vel=0.3, position=-0.35, octave=-1, legato=0.6)
    room = s.impulse(rng, 2.2, 1.5, brightness=5000)
    return loop.mix(room)


# --- 2: game --------------------------------------------------------------------------------------

D = a.Scale(62)  # D4
G_P = [(0, (0, 2, 4, 8), None), (-2, (0, 2, 4, 6), None), (3, (0, 2, 4, 6), None), (4, (0, 3, 4, 5), None),
       (1, (0, 2, 4, 8), None), (3, (0, 2, 4, 6), None), (2, (0, 2, 4, 6), None), (4, (0, 3, 4, 8), None)]
G_BRIDGE = [(3, (0, 2, 4, 6), None), (1, (0, 2, 4, 8), None), (-2, (0, 2, 4, 6), None), (4, (0, 3, 4, 5), None)]
G_MELODY = a.phrase([
    "4:2 2:1 1:1", "r:4",
    "r:1 0:2 1:1", "2:4",
    "6:3 4:1", "r:4",
    "r:2 4:2", "3:2 1:2",
    "1:3 2:1", "4:4",
    "r:2 6:2", "7:1 6:1 4:2",
    "2:4", "4:2 r:2",
    "1:4", "r:4",
])
G_ARP = (0, 2, 4, 7, 9, 7, 4, 2)


def game(rng):
    loop = a.Loop(72, 40, seed=37)
    loop.bus("pad", reverb=0.6)
    loop.bus("bass", reverb=0.15)
    loop.bus("piano", reverb=0.5, echo=(loop.beat_sec(1.5), 0.3, 0.3))
    loop.bus("kalimba", reverb=0.55, echo=(loop.beat_sec(0.75), 0.4, 0.7))
    chords = G_P + G_P + G_BRIDGE
    for slot, chord in enumerate(chords):
        bar = slot * 2
        pad_bar(loop, D, chord, bar, bars=2, vel=0.3, attack=2.0, release=3.0, brightness=1100.0)
        bass_bar(loop, D, chord, bar, beats=(0,), length=7.0, vel=0.42)
        low = chord_notes(D, chord, -1)
        loop.note("piano", s.felt_piano, low[0] - 12, bar * 4, 6, 0.3, position=-0.2)
        loop.note("piano", s.felt_piano, low[2], bar * 4 + 2.5, 4, 0.24, position=0.15)
        if slot < 8 and slot % 2 == 1 or slot >= 16:
            for k, d in enumerate(G_ARP[: 4 if slot >= 16 else 8]):
                m = D.midi(chord[0] + d) + 12
                loop.note("kalimba", s.kalimba, m, bar * 4 + 1 + k * 0.75, 0.5, 0.16 - 0.008 * k,
                          position=0.5 - 0.12 * k)
    a.play(loop, "piano", s.felt_piano, D, G_MELODY, 16, vel=0.5, position=0.1)
    a.play(loop, "piano", s.felt_piano, D, G_MELODY[:9], 32, vel=0.44, position=0.1, octave=-1)
    room = s.impulse(rng, 4.0, 3.4, brightness=3800)
    return loop.mix(room)


# --- ambience -------------------------------------------------------------------------------------

def room_tone(rng):
    """A quiet room: soft air, songbirds outside the window, a hen clucking far away now and then."""
    length = 90.0
    n = s.samples(length)
    air = rng.standard_normal((2, n))
    air = s.spectral(air, lambda f: (1 / np.sqrt(1 + (f / 180) ** 2)) * (f > 25) + 0.02 * s.band_gain(900, 1.5)(f))
    air *= 0.07 / np.std(air)
    loop = a.Loop(60, 90, beats_per_bar=1, seed=5)  # one beat per second, to place by time
    loop.bus("birds", reverb=0.4)
    loop.bus("hen", reverb=0.7)
    t = 0.5
    while t < length:
        bird = s.chirp(loop.rng, vel=loop.rng.uniform(0.15, 0.4))
        loop.place("birds", s.lowpass(s.pad_tail(bird, 0.05), 5000), t, position=loop.rng.uniform(-0.8, 0.8), jitter=0)
        t += loop.rng.choice([0.4, 0.7, 1.2, 3.0, 5.5, 8.0], p=[0.25, 0.2, 0.15, 0.2, 0.12, 0.08])
    for at in (9.0, 27.0, 41.5, 63.0, 79.0):
        hen = s.lowpass(s.pad_tail(s.cluck(loop.rng, vel=0.4), 0.1), 2200)
        loop.place("hen", hen, at + loop.rng.uniform(-2, 2), position=loop.rng.uniform(-0.6, 0.6), jitter=0)
    room = s.impulse(rng, 2.0, 1.2, brightness=4000)
    return loop.mix(room) + air
