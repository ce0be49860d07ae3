#!/usr/bin/env python3
"""Renders every sound of the game into assets/Audio as Ogg Vorbis.

    tools/audio/generate.sh [name-filter]     # from anywhere; see tools/audio/README.md

Each clip is rendered with a fixed seed, brought to its loudness target, checked (peak, clipping,
loop seam) and encoded with oggenc. A filter renders only the clips whose path contains it.
"""

import os
import subprocess
import sys
import tempfile
import zlib

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects  # noqa: E402
import music  # noqa: E402
import master  # noqa: E402
import synth as s  # noqa: E402
import voices  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Audio")

# path, renderer, loudness target (dB RMS; for one-shots while they sound), loops, Vorbis quality.
# Targets balance the game's default levels: music plays 10 dB down, ambience 30 dB down, effects
# about 5 dB down (they land a little under the music's loudness), ending lines at full level over
# music ducked by 12 dB, chick loops 10 dB down.
CLIPS = [
    ("Music/00-title", music.title, -19.0, True, 3),
    ("Music/01-tutorial", music.tutorial, -19.0, True, 3),
    ("Music/02-game", music.game, -21.0, True, 3),
    ("Ambient/00-room", music.room_tone, -21.0, True, 2),
    ("Voices/chicsLow", voices.chicks_low, -28.0, True, 2),
    ("Voices/chicsMid", voices.chicks_mid, -26.0, True, 2),
    ("Voices/good", voices.good, -21.0, False, 4),
    ("Voices/paranoia", voices.paranoia, -22.0, False, 4),
    ("Voices/food", voices.food, -22.0, False, 4),
    ("Voices/danger", voices.danger, -22.0, False, 4),
    ("Voices/veg", voices.veg, -22.0, False, 4),
] + [(f"Effects/{name}", render, target, False, 4) for name, render, target in effects.EFFECTS]

def main():
    pattern = sys.argv[1] if len(sys.argv) > 1 else ""
    with tempfile.TemporaryDirectory() as tmp:
        for path, render, target, looped, quality in CLIPS:
            if pattern not in path:
                continue
            rng = np.random.default_rng(zlib.crc32(path.encode()))
            x = master.finish(render(rng), target, looped)
            out = os.path.join(ROOT, path + ".ogg")
            os.makedirs(os.path.dirname(out), exist_ok=True)
            wav = os.path.join(tmp, "clip.wav")
            master.write_wav(wav, x)
            # A fixed stream serial: the same samples give the same file.
            serial = str(zlib.crc32(path.encode()) & 0x7FFFFFFF)
            subprocess.run(["oggenc", "-Q", "-q", str(quality), "--serial", serial, "-o", out, wav], check=True)
            note = f"seam {master.seam(x):5.2f}" if looped else ""
            loud = master.rms_db(x) if looped else master.active_rms_db(x)
            print(f"{path:22s} {x.shape[1] / s.SR:7.2f} s  rms {loud:6.1f} dB  peak {master.peak_db(x):5.1f} dB  "
                  f"{os.path.getsize(out) / 1024:7.0f} KiB  {note}")


if __name__ == "__main__":
    main()
