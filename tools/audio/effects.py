"""The interface effects, numbered as the game plays them, and Hugo's happy reactions.

Every effect is soft at its onset, rounded (nothing above 6 kHz to speak of) and dies out fully.
"""

import numpy as np

import synth as s


def glide_tone(f0, f1, length, vel=1.0, curve=1.0, harmonics=(1.0, 0.2, 0.05), decay_tau=None):
    """A sine-ish tone sliding in pitch, with a soft rounded envelope."""
    n = s.samples(length)
    ph = s.phase_of(s.glide(f0, f1, n, curve))
    tone = sum(a * np.sin((k + 1) * ph) for k, a in enumerate(harmonics))
    x = np.linspace(0, 1, n)
    env = np.sin(np.pi * np.minimum(x * 4, 1) / 2) ** 2  # quarter-length rise
    env *= np.exp(-s.seconds(n) / decay_tau) if decay_tau else np.cos(np.pi * x / 2)
    return tone * env * s.fall(n, s.samples(0.008)) * vel


def seq(parts, length=None):
    """Mixes (start seconds, mono sound) pairs into one buffer."""
    end = max(at + len(x) / s.SR for at, x in parts)
    n = s.samples(length or end) + 1
    out = np.zeros(n)
    for at, x in parts:
        i = s.samples(at)
        m = min(len(x), n - i)
        out[i:i + m] += x[:m]
    return out


def finish(rng, x, wet=0.12, tail=0.35, cutoff=6000.0):
    """A little room around the sound, the highs rounded off, and a clean ending."""
    x = s.lowpass(s.pad_tail(x, tail), cutoff, 2)
    room = s.impulse(rng, tail + 0.1, 0.35, brightness=4500, predelay=0.006)
    out = s.pan(x, 0.0) + wet * s.convolve(x, room[:, : x.shape[-1]])
    return out * s.fall(out.shape[-1], s.samples(0.05))


def note(instrument, midi, dur=0.3, vel=0.8):
    return instrument(float(s.midi_hz(midi)), dur, vel)


def open_(rng):
    return finish(rng, seq([(0.0, glide_tone(420, 680, 0.16, 0.7)), (0.03, note(s.kalimba, 79, vel=0.45)),
                            (0.09, note(s.kalimba, 86, vel=0.4))], 0.45))


def close(rng):
    return finish(rng, seq([(0.0, glide_tone(680, 400, 0.18, 0.7)), (0.02, note(s.kalimba, 86, vel=0.4)),
                            (0.09, note(s.kalimba, 79, vel=0.38))], 0.45))


def warning(rng):
    def bell(midi, vel):
        n = s.samples(0.9)
        tremolo = 1 + 0.25 * np.sin(2 * np.pi * 5.5 * s.seconds(n))
        body = s.partials(float(s.midi_hz(midi)), n, [1, 2.0, 3.9], [1, 0.25, 0.08], [0.45, 0.25, 0.08], 0.004)
        return body * tremolo * vel
    return finish(rng, seq([(0.0, bell(76, 0.6)), (0.2, bell(73, 0.6)), (0.0, s.soft_kick(0.25))]), wet=0.2,
                  tail=0.5)


def confirm(rng):
    parts = [(0.06 * i, note(s.kalimba, m, vel=0.55 - 0.04 * i)) for i, m in enumerate((72, 76, 79, 84))]
    parts.append((0.24, note(s.marimba, 84, 0.5, 0.35)))
    return finish(rng, seq(parts, 1.0), wet=0.2, tail=0.5)


def message(rng):
    n = s.samples(0.22)
    x = np.linspace(0, 1, n)
    noise = rng.standard_normal(n)
    swish = s.spectral(noise, s.band_gain(1600, 0.9)) * np.sin(np.pi * x) ** 2 * 0.5
    return finish(rng, seq([(0.0, swish), (0.06, note(s.marimba, 81, 0.1, 0.35))], 0.4))


def load_round(rng):
    n = s.samples(0.3)
    x = np.linspace(0, 1, n)
    whoosh = s.spectral(rng.standard_normal(n), s.band_gain(900, 0.8)) * np.sin(np.pi * x) ** 2 * 0.35
    return finish(rng, seq([(0.0, whoosh), (0.05, glide_tone(300, 560, 0.22, 0.5)),
                            (0.2, note(s.marimba, 72, 0.2, 0.55)), (0.31, note(s.marimba, 79, 0.2, 0.5))], 0.8),
                  wet=0.15)


def drag_start(rng):
    return finish(rng, seq([(0.0, glide_tone(520, 820, 0.09, 0.6)), (0.02, note(s.marimba, 84, 0.1, 0.3))], 0.25),
                  tail=0.2)


def drop(rng):
    return finish(rng, seq([(0.0, glide_tone(520, 210, 0.14, 0.8, curve=0.5, decay_tau=0.05)),
                            (0.0, s.woodblock(640, 0.25))], 0.3), tail=0.25)


def filter_action(rng):
    return finish(rng, seq([(0.0, note(s.pluck, 76, 0.2, 0.6)), (0.0, note(s.kalimba, 76, vel=0.25)),
                            (0.12, note(s.pluck, 81, 0.3, 0.6)), (0.12, note(s.kalimba, 88, vel=0.2))], 0.9),
                  wet=0.18)


def flicker(rng):
    """The room's lamp stutters: a soft mains hum switched by an uneven flutter."""
    length = 0.75
    n = s.samples(length)
    t = s.seconds(n)
    hum = sum(a * np.sin(2 * np.pi * 100 * k * t) for k, a in ((1, 1.0), (2, 0.5), (3, 0.3), (5, 0.12)))
    gate = np.zeros(n)
    at = 0.0
    while at < length - 0.05:
        width = rng.uniform(0.025, 0.08)
        i, j = s.samples(at), s.samples(at + width)
        gate[i:j] = s.rise(j - i, s.samples(0.006)) * s.fall(j - i, s.samples(0.008)) * rng.uniform(0.4, 1.0)
        at += width + rng.uniform(0.02, 0.09)
    ticks = [(at, s.woodblock(1900, 0.08)) for at in (0.0, 0.21, 0.47)]
    return finish(rng, seq([(0.0, hum * gate * 0.5)] + ticks, length), wet=0.1, cutoff=4000)


def boing(f0, f1, length, vel):
    """A springy hop: a rising tone with a wobble that settles."""
    n = s.samples(length)
    t = s.seconds(n)
    wobble = 1 + 0.06 * np.sin(2 * np.pi * 14 * t) * np.exp(-t / 0.12)
    ph = s.phase_of(s.glide(f0, f1, n, 0.6) * wobble)
    tone = np.sin(ph) + 0.25 * np.sin(2 * ph) + 0.08 * np.sin(3 * ph)
    return tone * s.rise(n, s.samples(0.01)) * np.exp(-t / (length / 2.5)) * vel


def hop_a(rng):
    return finish(rng, seq([(0.0, boing(320, 820, 0.3, 0.6)), (0.2, s.peep(rng, 1900, 0.09, 0.35, "up"))], 0.5))


def hop_b(rng):
    return finish(rng, seq([(0.0, boing(380, 760, 0.2, 0.55)), (0.18, boing(480, 1000, 0.24, 0.55)),
                            (0.38, s.peep(rng, 2100, 0.08, 0.3, "arch"))], 0.65))


def flutter_a(rng):
    """Wings beating for joy under a bright little cluck."""
    n = s.samples(0.45)
    t = s.seconds(n)
    beats = 0.5 + 0.5 * np.sin(2 * np.pi * 17 * t)
    wings = s.spectral(rng.standard_normal(n), s.band_gain(1100, 1.0)) * beats ** 3 * np.sin(np.pi * t / t[-1])
    return finish(rng, seq([(0.0, wings * 0.25), (0.05, s.cluck(rng, 0.55, f0=520, syllables=3))], 0.7))


def flutter_b(rng):
    """Short: also every previous/next button's click."""
    return finish(rng, seq([(0.0, glide_tone(1150, 1500, 0.07, 0.6, harmonics=(1.0, 0.1)))], 0.09), wet=0.08,
                  tail=0.12)


def cheer_a(rng):
    n = s.samples(0.5)
    x = np.linspace(0, 1, n)
    path = 420 * (1 + 0.8 * np.sin(np.pi * x * 0.9) ** 1.5)
    woo = s.voice(path, "oo", 0.6, vibrato=7, depth=0.02, rng=rng) * np.sin(np.pi * x) ** 0.7
    return finish(rng, seq([(0.0, woo), (0.3, note(s.kalimba, 88, vel=0.25))], 0.8), wet=0.15)


def cheer_b(rng):
    parts = [(0.1 * i, s.peep(rng, f, 0.09, 0.4, "up")) for i, f in enumerate((1500, 1850, 2250))]
    parts.append((0.0, boing(300, 600, 0.18, 0.35)))
    return finish(rng, seq(parts, 0.55))


# name, renderer, loudness target (dB RMS)
EFFECTS = [
    ("00-open", open_, -24.0),
    ("01-close", close, -24.0),
    ("02-warning", warning, -24.0),
    ("03-confirm", confirm, -24.0),
    ("04-message", message, -26.0),
    ("05-load-round", load_round, -24.0),
    ("06-drag-start", drag_start, -26.0),
    ("07-drop", drop, -25.0),
    ("08-filter", filter_action, -24.0),
    ("09-flicker", flicker, -27.0),
    ("10-hop", hop_a, -24.0),
    ("11-double-hop", hop_b, -24.0),
    ("12-flutter", flutter_a, -24.0),
    ("13-pip", flutter_b, -25.0),
    ("14-woo", cheer_a, -24.0),
    ("15-peeps", cheer_b, -25.0),
]
