#!/usr/bin/env bash
# Installs what is missing, builds the game into build/ and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh game
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHF_SANITIZE=OFF -DHF_TESTS=OFF >/dev/null
cmake --build build --target hugos-feed
exec build/hugos-feed "$@"
