"""Mastering and checks: loudness, peaks, loop seams, WAV output."""

import wave

import numpy as np

import synth as s

PEAK_LIMIT_DB = -1.5


def rms_db(x):
    return 20 * np.log10(np.sqrt(np.mean(x ** 2)) + 1e-12)


def peak_db(x):
    return 20 * np.log10(np.max(np.abs(x)) + 1e-12)


def seam(x):
    """How far the jump from the last sample to the first stands out from the clip's own steps."""
    jump = np.max(np.abs(x[:, 0] - x[:, -1]))
    steps = np.percentile(np.abs(np.diff(x, axis=1)), 99.9)
    return jump / max(steps, 1e-12)


def active_rms_db(x):
    """Loudness of a one-shot while it sounds: the power of its 10 ms windows within 20 dB of the
    loudest, so a reverb tail or a pause does not count as quietness."""
    w = s.samples(0.01)
    frames = x[:, : x.shape[1] // w * w].reshape(x.shape[0], -1, w)
    power = np.mean(frames ** 2, axis=(0, 2))
    return 10 * np.log10(np.mean(power[power > power.max() / 100]) + 1e-24)


def trim_tail(x, floor_db=-60.0):
    """Cuts a one-shot after its last sample above `floor_db` relative to its peak."""
    level = np.abs(x).max(axis=0)
    loud = np.nonzero(level > level.max() * s.db(floor_db))[0]
    return x[:, : loud[-1] + 1]


def finish(x, target, looped):
    if x.ndim == 1:
        x = np.stack([x, x])
    if looped:
        x = x - x.mean(axis=1, keepdims=True)  # a looped clip must carry no DC
        x = x * s.db(target - rms_db(x))
    else:
        x = trim_tail(x)
        x = x * s.db(target - active_rms_db(x))
    x = s.soft_limit(x, PEAK_LIMIT_DB)
    if not looped:  # start and end exactly at rest
        x = x * s.rise(x.shape[1], s.samples(0.002)) * s.fall(x.shape[1], s.samples(0.01))
    return x


def write_wav(path, x):
    pcm = np.clip(np.round(x.T * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(s.SR)
        w.writeframes(pcm.tobytes())
