"""Placing notes in time: a loop of whole bars with mixing buses, and scale-degree helpers.

A `Loop` is a stereo buffer exactly `bars` long. A note that runs past the end wraps around into
the start, and each bus's reverb and echo are circular, so the last bar flows into the first.
"""

import numpy as np

import synth as s

MAJOR = (0, 2, 4, 5, 7, 9, 11)


class Scale:
    def __init__(self, tonic_midi, steps=MAJOR):
        self.tonic = tonic_midi
        self.steps = steps

    def midi(self, degree, alter=None):
        """Scale degree (0 = tonic, 7 = octave above, negative below) to a MIDI note."""
        octave, step = divmod(int(degree), len(self.steps))
        shift = (alter or {}).get(step, 0)
        return self.tonic + 12 * octave + self.steps[step] + shift


class Bus:
    def __init__(self, n, reverb=0.0, echo=None):
        self.dry = np.zeros((2, n))
        self.reverb = reverb  # wet send level
        self.echo = echo  # (delay s, feedback, send) or None


class Loop:
    def __init__(self, bpm, bars, beats_per_bar=4, seed=1):
        self.spb = s.SR * 60 / bpm  # samples per beat
        assert abs(self.spb - round(self.spb)) < 1e-9, "tempo must give whole samples per beat"
        self.spb = int(round(self.spb))
        self.beats_per_bar = beats_per_bar
        self.bars = bars
        self.n = self.spb * beats_per_bar * bars
        self.rng = np.random.default_rng(seed)
        self.buses = {}
        self.rendered = {}

    def beat_sec(self, beats=1.0):
        return beats * self.spb / s.SR

    def bus(self, name, reverb=0.0, echo=None):
        if name not in self.buses:
            self.buses[name] = Bus(self.n, reverb, echo)
        return self.buses[name]

    def place(self, bus, sound, at_beat, gain=1.0, position=0.0, jitter=0.006):
        """Adds a rendered sound at a beat, wrapping around the loop's end."""
        start = int(round(at_beat * self.spb + self.rng.uniform(-jitter, jitter) * s.SR))
        stereo = s.pan(sound, position) * gain
        length = stereo.shape[1]
        dry = self.buses[bus].dry
        if length > self.n:  # longer than the loop: fold it in whole
            np.add.at(dry, (slice(None), (start + np.arange(length)) % self.n), stereo)
            return
        begin = start % self.n
        first = min(length, self.n - begin)
        dry[:, begin:begin + first] += stereo[:, :first]
        dry[:, :length - first] += stereo[:, first:]

    def note(self, bus, instrument, midi, at_beat, beats, vel=0.7, position=0.0, gain=1.0, **kw):
        dur = self.beat_sec(beats)
        vel = round(float(np.clip(vel * self.rng.uniform(0.92, 1.06), 0.05, 1.0)), 2)
        key = (instrument, midi, round(dur, 3), vel, tuple(sorted(kw.items())))
        if key not in self.rendered:  # accompaniments repeat: render each distinct note once
            self.rendered[key] = instrument(float(s.midi_hz(midi)), dur, vel, **kw)
        self.place(bus, self.rendered[key], at_beat, gain, position)

    def mix(self, room):
        """Sums the buses with their circular reverb sends and echoes."""
        out = np.zeros((2, self.n))
        wet = np.zeros((2, self.n))
        for bus in self.buses.values():
            sig = bus.dry
            if bus.echo:
                delay, feedback, send = bus.echo
                sig = sig + send * s.echo(sig, delay, feedback)
            out += sig
            if bus.reverb:
                wet += bus.reverb * sig
        if np.any(wet):
            out += s.convolve(wet, room)
        return out


def chord_tones(root, extensions=(0, 2, 4)):
    return [root + e for e in extensions]


def nearest(degree_options, target):
    return min(degree_options, key=lambda d: (abs(d - target), d))


def phrase(bars, beats_per_bar=4):
    """Parses bars of 'degree:beats' tokens ('r' rests) into (bar, beat, degree, beats) notes."""
    notes = []
    for bar, text in enumerate(bars):
        beat = 0.0
        for token in text.split():
            what, length = token.split(":")
            if what != "r":
                notes.append((bar, beat, int(what), float(length)))
            beat += float(length)
        assert abs(beat - beats_per_bar) < 1e-9, f"bar {bar} '{text}' holds {beat} beats"
    return notes


def play(loop, bus, instrument, scale, notes, first_bar, vel=0.7, octave=0, position=0.0,
         alter=None, legato=1.0, **kw):
    """Plays parsed notes from `first_bar`; `alter` maps a bar of the phrase to altered steps."""
    for bar, beat, degree, beats in notes:
        midi = scale.midi(degree, (alter or {}).get(bar)) + 12 * octave
        at = (first_bar + bar) * loop.beats_per_bar + beat
        accent = 1.0 if beat % 1 == 0 else 0.85
        loop.note(bus, instrument, midi, at, beats * legato, vel * accent, position, **kw)
