"""A small additive synthesiser: envelopes, spectral filters, reverb, delay and instrument voices.

Everything works on numpy arrays at 48 kHz. Mono signals are 1-D, stereo ones are (2, n).
Filters and reverb work in the frequency domain and are circular, so a loop rendered into a buffer
of its own length wraps its tails around into its start and joins without a seam.
"""

import numpy as np

SR = 48000


def seconds(n):
    return np.arange(n) / SR


def samples(sec):
    return int(round(sec * SR))


def midi_hz(m):
    return 440.0 * 2.0 ** ((np.asarray(m, dtype=float) - 69.0) / 12.0)


def db(x):
    return 10.0 ** (x / 20.0)


# --- envelopes ------------------------------------------------------------------------------------

def rise(n, length):
    """A raised-cosine rise over `length` samples, then 1: onsets without clicks."""
    env = np.ones(n)
    k = min(max(int(length), 1), n)
    env[:k] = 0.5 - 0.5 * np.cos(np.pi * np.arange(k) / k)
    return env


def fall(n, length):
    """1, then a raised-cosine fall to 0 over the last `length` samples."""
    return rise(n, length)[::-1]


def decay(n, attack, tau, hold=None, release=0.08):
    """A struck or plucked envelope: smooth attack, exponential decay with time constant `tau`;
    `hold` (s) damps the note after that time with a quick `release`."""
    t = seconds(n)
    env = rise(n, samples(attack)) * np.exp(-t / tau)
    if hold is not None:
        damp = np.exp(-np.maximum(t - hold, 0.0) / release)
        env *= damp
    return env * fall(n, samples(0.01))


def adsr(n, attack, decay_s, sustain, hold, release):
    """Attack/decay/sustain for `hold` seconds, then release; smooth segments."""
    t = seconds(n)
    a = np.clip(t / attack, 0, 1)
    env = 0.5 - 0.5 * np.cos(np.pi * a)
    d = sustain + (1 - sustain) * np.exp(-np.maximum(t - attack, 0) / max(decay_s, 1e-4))
    env = np.where(t < attack, env, d)
    r = np.clip((t - hold) / release, 0, 1)
    env *= 0.5 + 0.5 * np.cos(np.pi * r)
    return env


# --- spectral shaping (circular) ------------------------------------------------------------------

def spectral(x, gain_of_hz):
    """Filters `x` (mono or stereo) by a zero-phase magnitude response; circular over x's length."""
    n = x.shape[-1]
    spectrum = np.fft.rfft(x, axis=-1)
    f = np.fft.rfftfreq(n, 1.0 / SR)
    spectrum *= gain_of_hz(f)
    return np.fft.irfft(spectrum, n=n, axis=-1)


def lowpass_gain(fc, order=2):
    return lambda f: 1.0 / np.sqrt(1.0 + (f / fc) ** (2 * order))


def highpass_gain(fc, order=2):
    return lambda f: 1.0 / np.sqrt(1.0 + (fc / np.maximum(f, 1e-3)) ** (2 * order))


def band_gain(fc, width):
    """A gaussian band in log frequency; `width` in octaves."""
    return lambda f: np.exp(-0.5 * (np.log2(np.maximum(f, 1.0) / fc) / width) ** 2)


def lowpass(x, fc, order=2):
    return spectral(x, lowpass_gain(fc, order))


def highpass(x, fc, order=2):
    return spectral(x, highpass_gain(fc, order))


def bandpass(x, fc, width):
    return spectral(x, band_gain(fc, width))


def pad_tail(x, sec):
    """Zeros after a one-shot so that circular filters and reverb have room for its tail."""
    extra = samples(sec)
    if x.ndim == 1:
        return np.concatenate([x, np.zeros(extra)])
    return np.concatenate([x, np.zeros((x.shape[0], extra))], axis=1)


# --- space ----------------------------------------------------------------------------------------

def impulse(rng, length, rt60, brightness=5000.0, predelay=0.012, width=1.0):
    """A stereo room: decaying noise that darkens as it fades, after a few early reflections."""
    n = samples(length)
    t = seconds(n)
    ir = np.zeros((2, n))
    for ch in range(2):
        noise = rng.standard_normal(n)
        bright = lowpass(noise, brightness, 1)
        dark = lowpass(noise, brightness / 4, 1)
        fade = np.exp(-6.9 * t / rt60)
        mix = np.exp(-t / (rt60 * 0.35))
        ir[ch] = fade * (bright * mix + dark * (1 - mix))
    common = ir.mean(axis=0)
    ir = common + width * (ir - common)
    ir *= rise(n, samples(predelay) + 1)
    for k in range(6):  # early reflections
        at = samples(predelay + 0.004 + 0.011 * k + rng.uniform(0, 0.006))
        if at < n:
            ir[k % 2, at] += 0.6 * (0.7 ** k) * np.sqrt(n / SR) * 3
    return ir / np.sqrt(np.sum(ir ** 2) / 2)


def convolve(x, ir):
    """Circular convolution of a stereo (or mono, made stereo) signal with a stereo impulse."""
    if x.ndim == 1:
        x = np.stack([x, x])
    n = x.shape[-1]
    if ir.shape[-1] > n:
        ir = ir[:, :n]
    size = n
    X = np.fft.rfft(x, n=size, axis=-1)
    H = np.fft.rfft(ir, n=size, axis=-1)
    return np.fft.irfft(X * H, n=size, axis=-1)


def echo(x, delay_s, feedback, repeats=6, darken=3500.0, pingpong=True):
    """A circular delay: each repeat later, softer, darker, alternating sides (when `pingpong`)."""
    if x.ndim == 1:
        x = np.stack([x, x])
    n = x.shape[-1]
    X = np.fft.rfft(x, axis=-1)
    f = np.fft.rfftfreq(n, 1.0 / SR)
    step = feedback * lowpass_gain(darken, 1)(f) * np.exp(-2j * np.pi * f * samples(delay_s) / SR)
    same = np.zeros_like(step)
    other = np.zeros_like(step)
    for k in range(1, repeats + 1):
        if pingpong and k % 2:
            other += step ** k
        else:
            same += step ** k
    out = np.stack([same * X[0] + other * X[1], same * X[1] + other * X[0]])
    return np.fft.irfft(out, n=n, axis=-1)


def pan(x, position):
    """Constant-power pan of a mono signal; position -1 (left) .. 1 (right)."""
    if x.ndim == 2:
        return x
    angle = (position + 1) * np.pi / 4
    return np.stack([x * np.cos(angle), x * np.sin(angle)])


def soft_limit(x, ceiling_db=-1.5, knee_db=-6.0):
    """Sample-wise soft knee: untouched below the knee, approaches the ceiling above it."""
    ceiling, knee = db(ceiling_db), db(knee_db)
    a = np.abs(x)
    over = a > knee
    span = ceiling - knee
    y = a.copy()
    y[over] = knee + span * np.tanh((a[over] - knee) / span)
    return np.sign(x) * y


# --- instrument voices (mono, length includes the tail) -------------------------------------------

TABLE = 4096


def wavetable(amps):
    """One period of a sum of harmonics 1..len(amps), for cheap playback of steady tones."""
    x = np.arange(TABLE) / TABLE
    return sum(a * np.sin(2 * np.pi * (k + 1) * x) for k, a in enumerate(amps) if a)


def table_osc(table, freq, n, phase=0.0):
    """Reads a wavetable at a constant frequency with linear interpolation."""
    pos = ((phase + freq * seconds(n)) % 1.0) * TABLE
    i = pos.astype(int)
    frac = pos - i
    return table[i] * (1 - frac) + table[(i + 1) % TABLE] * frac


def partials(f, n, ratios, amps, taus, attack, phase=None):
    t = seconds(n).astype(np.float32)
    out = np.zeros(n, dtype=np.float32)
    lim = rise(n, samples(attack))
    for i, (r, a, tau) in enumerate(zip(ratios, amps, taus)):
        fr = f * r
        if fr > SR * 0.45 or a == 0:
            continue
        ph = 0.0 if phase is None else phase[i]
        m = min(n, samples(tau * 9.0))  # below -78 dB from here on
        out[:m] += np.float32(a) * np.sin(np.float32(2 * np.pi * fr) * t[:m] + np.float32(ph)) * np.exp(-t[:m] / np.float32(tau))
    return out * lim * fall(n, samples(0.01))


def felt_piano(f, dur, vel=0.8):
    """Soft hammers on a damped string pair: few bright partials, slow beating, damped on release."""
    n = samples(dur + 1.4)  # the damper takes the note below -70 dB within 1.4 s
    k = np.arange(1, 13)
    inharm = k * np.sqrt(1 + 0.00035 * k ** 2)
    tone = 1100 + 1800 * vel
    amps = k ** -1.4 * np.exp(-(k * f) / tone)
    base = np.clip(2.4 * (262 / f) ** 0.6, 0.5, 5.0)
    taus = base / (1 + 0.55 * (k - 1))
    note = partials(f, n, inharm, amps, taus, 0.006)
    note += 0.6 * partials(f * 1.0009, n, inharm, amps, taus * 0.9, 0.008)
    t = seconds(n)
    note *= np.exp(-np.maximum(t - dur, 0) / 0.18)
    return note * vel / 1.6


def marimba(f, dur, vel=0.8):
    n = samples(min(dur, 0.6) + 1.4)
    base = np.clip(0.55 * (440 / f) ** 0.5, 0.15, 1.4)
    note = partials(f, n, [1, 3.93, 9.2, 0.5], [1, 0.22 * vel, 0.05 * vel, 0.05],
                    [base, base * 0.25, 0.03, base * 0.6], 0.0025)
    return note * vel


def kalimba(f, dur, vel=0.8):
    n = samples(2.6)
    note = partials(f, n, [1, 2.0, 5.55, 10.9], [1, 0.06, 0.12 * vel, 0.03 * vel],
                    [1.1 * (523 / f) ** 0.3, 0.5, 0.09, 0.03], 0.0018)
    return note * vel


def pluck(f, dur, vel=0.8):
    """A nylon string plucked near the bridge, softened by the finger."""
    n = samples(min(dur, 1.2) + 1.0)
    k = np.arange(1, 18)
    amps = np.abs(np.sin(np.pi * k * 0.2)) / k ** 1.3 * np.exp(-(k * f) / (1400 + 1500 * vel))
    base = np.clip(1.3 * (196 / f) ** 0.4, 0.25, 2.5)
    taus = base / (1 + 0.4 * (k - 1) ** 1.2)
    note = partials(f, n, k * (1 + 0.0002 * k), amps, taus, 0.003)
    t = seconds(n)
    note *= np.exp(-np.maximum(t - dur, 0) / 0.12)
    return note * vel * 1.4


def pad(f, dur, vel=0.6, attack=0.9, release=1.8, brightness=1400.0):
    """Three detuned soft-saw voices per side: a warm, slowly breathing chord tone (stereo)."""
    n = samples(dur + release + 0.2)
    t = seconds(n)
    k = np.arange(1, 14)
    table = wavetable(np.exp(-(k * f) / brightness) / k * (k * f < 9000))
    out = np.zeros((2, n))
    for side, detunes in enumerate(((-9, 2, 11), (-12, -1, 8))):
        for j, cents in enumerate(detunes):
            out[side] += table_osc(table, f * 2 ** (cents / 1200), n, 0.21 * j + 0.5 * side)
    breathe = 1 + 0.12 * np.sin(2 * np.pi * 0.23 * t + f)
    env = adsr(n, attack, 1.0, 0.85, dur, release) * breathe
    return out * env * vel / 5.0


def bass(f, dur, vel=0.8):
    n = samples(dur + 0.4)
    t = seconds(n)
    note = np.sin(2 * np.pi * f * t) + 0.25 * np.sin(4 * np.pi * f * t) + 0.06 * np.sin(6 * np.pi * f * t)
    env = rise(n, samples(0.012)) * np.exp(-t / 1.4) * np.exp(-np.maximum(t - dur, 0) / 0.07)
    return note * env * fall(n, samples(0.01)) * vel * 0.8


def glide(f_start, f_end, n, curve=1.0):
    """A frequency path from f_start to f_end over n samples (exponential in pitch)."""
    x = np.linspace(0, 1, n) ** curve
    return f_start * (f_end / f_start) ** x


def phase_of(freq):
    return 2 * np.pi * np.cumsum(freq) / SR


VOWELS = {  # formant centres (Hz), bandwidths (Hz), levels
    "oo": ((320, 800, 2300), (80, 100, 160), (1.0, 0.35, 0.05)),
    "oh": ((480, 850, 2400), (80, 100, 160), (1.0, 0.5, 0.08)),
    "ah": ((700, 1150, 2600), (90, 110, 170), (1.0, 0.6, 0.12)),
    "mm": ((260, 1200, 2400), (60, 200, 300), (1.0, 0.08, 0.02)),
    "ee": ((300, 2100, 2900), (70, 120, 180), (1.0, 0.25, 0.15)),
    "bok": ((650, 1400, 2600), (120, 180, 260), (1.0, 0.7, 0.25)),
}


def formant_gain(vowel, f):
    centres, widths, levels = VOWELS[vowel]
    g = np.zeros_like(f)
    for c, w, l in zip(centres, widths, levels):
        g += l * np.exp(-0.5 * ((f - c) / w) ** 2)
    return g + 0.02


def voice(freq, vowel="oo", vel=0.7, vibrato=5.2, depth=0.012, rng=None, breath=0.03, top=4500.0):
    """A wordless sung line: harmonics of a pitch path weighted by a vowel's formants, with vibrato
    that grows into the note. `freq` is a per-sample pitch path."""
    n = len(freq)
    t = seconds(n)
    grow = np.clip(t / 0.35, 0, 1)
    f0 = freq * (1 + depth * grow * np.sin(2 * np.pi * vibrato * t))
    ph = phase_of(f0)
    out = np.zeros(n)
    for k in range(1, 40):
        fk = f0 * k
        if np.min(fk) > top:
            break
        g = formant_gain(vowel, fk) * (fk < top) * k ** -0.6
        out += g * np.sin(k * ph)
    if breath and rng is not None:
        air = bandpass(rng.standard_normal(n), 1800, 0.8)
        out += breath * air * np.std(out) / max(np.std(air), 1e-9)
    return out * vel


# --- gentle percussion ----------------------------------------------------------------------------

def soft_kick(vel=0.8, rng=None):
    n = samples(0.45)
    t = seconds(n)
    f = 48 + 55 * np.exp(-t / 0.03)
    body = np.sin(phase_of(f)) * np.exp(-t / 0.14)
    return body * rise(n, samples(0.003)) * fall(n, samples(0.02)) * vel


def shaker(vel=0.5, rng=None, length=0.09):
    n = samples(length + 0.05)
    t = seconds(n)
    noise = bandpass(rng.standard_normal(n), 5200, 0.6)
    env = rise(n, samples(0.012)) * np.exp(-t / (length / 3))
    return noise * env * fall(n, samples(0.01)) * vel * 0.35


def woodblock(f=820, vel=0.6, rng=None):
    n = samples(0.25)
    return partials(f, n, [1, 1.61, 2.8], [1, 0.35, 0.1], [0.045, 0.025, 0.012], 0.0015) * vel


def brush(vel=0.4, rng=None, length=0.35):
    n = samples(length + 0.1)
    t = seconds(n)
    noise = lowpass(highpass(rng.standard_normal(n), 900), 3800)
    env = rise(n, samples(0.03)) * np.exp(-t / (length / 2.5))
    return noise * env * fall(n, samples(0.02)) * vel * 0.25


# --- animals --------------------------------------------------------------------------------------

def peep(rng, base=3000.0, length=0.11, vel=0.5, shape="down"):
    """A chick's peep: a bright sine swept in pitch with a hint of its octave and a soft onset."""
    n = samples(length)
    x = np.linspace(0, 1, n)
    if shape == "down":
        f = base * (1.18 - 0.3 * x ** 0.8)
    elif shape == "up":
        f = base * (0.9 + 0.25 * x)
    else:  # arch
        f = base * (0.92 + 0.3 * np.sin(np.pi * x))
    f *= 1 + 0.02 * np.sin(2 * np.pi * rng.uniform(25, 45) * seconds(n))
    ph = phase_of(f)
    tone = np.sin(ph) + 0.05 * np.sin(2 * ph)
    env = np.sin(np.pi * x) ** 0.8
    return tone * env * vel


def chirp(rng, vel=0.4):
    """A small songbird phrase: a few fast warbles between 2 and 4.5 kHz."""
    parts = []
    for _ in range(rng.integers(2, 6)):
        n = samples(rng.uniform(0.04, 0.12))
        x = np.linspace(0, 1, n)
        lo, hi = rng.uniform(2000, 3000), rng.uniform(3200, 4500)
        if rng.random() < 0.5:
            lo, hi = hi, lo
        f = lo + (hi - lo) * x ** rng.uniform(0.5, 2)
        f *= 1 + 0.04 * np.sin(2 * np.pi * rng.uniform(30, 70) * seconds(n))
        s = np.sin(phase_of(f)) * np.sin(np.pi * x) ** 1.5
        parts.append(s)
        parts.append(np.zeros(samples(rng.uniform(0.02, 0.07))))
    return np.concatenate(parts) * vel


def cluck(rng, vel=0.5, f0=None, syllables=None):
    """A hen's cluck: short nasal 'bok' syllables on a falling pitch, sometimes a longer 'baa-ok'."""
    f0 = f0 or rng.uniform(330, 420)
    syllables = syllables or int(rng.integers(2, 5))
    parts = []
    for i in range(syllables):
        last = i == syllables - 1 and rng.random() < 0.5
        n = samples(0.32 if last else rng.uniform(0.07, 0.1))
        x = np.linspace(0, 1, n)
        path = f0 * (1.25 - 0.3 * x) if not last else f0 * (1.0 + 0.5 * np.sin(np.pi * x * 0.8))
        s = voice(path, "bok", vel=1.0, vibrato=0, depth=0, rng=None, breath=0, top=3500)
        s *= np.sin(np.pi * x) ** (0.5 if last else 1.2)
        parts.append(s)
        parts.append(np.zeros(samples(rng.uniform(0.06, 0.12))))
    out = np.concatenate(parts)
    return out / max(np.max(np.abs(out)), 1e-9) * vel
