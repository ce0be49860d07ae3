#!/usr/bin/env bash
# Makes the tiny Ogg files the audio tests decode (committed under tests/fixtures/audio/).
# Needs sox and oggenc (vorbis-tools); rerun only when a fixture has to change.
set -euo pipefail
out="$(dirname "$0")/../tests/fixtures/audio"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A 440 Hz tone at the device rate, stereo, 0.5 s: the shape of a short effect.
sox -n -r 48000 -c 2 -b 16 "$tmp/tone48.wav" synth 0.5 sine 440 vol 0.5
oggenc -Q -q 0 -o "$out/tone-48k-stereo.ogg" "$tmp/tone48.wav"

# A 441 Hz tone at 22.05 kHz, mono, 1 s: a clip that must be resampled.
sox -n -r 22050 -c 1 -b 16 "$tmp/tone22.wav" synth 1 sine 441 vol 0.5
oggenc -Q -q 0 -o "$out/tone-22k-mono.ogg" "$tmp/tone22.wav"

# Not Ogg Vorbis at all, though it starts like an Ogg page.
printf 'OggS\0\2not a vorbis stream, just bytes that look like the start of one' >"$out/corrupt.ogg"

# A real stream cut off inside its first audio pages.
head -c 3000 "$out/tone-22k-mono.ogg" >"$out/truncated.ogg"
