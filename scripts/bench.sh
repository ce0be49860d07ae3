#!/usr/bin/env bash
# Builds the benchmarks in Release into build-bench/ and runs each; every one ends with its figures.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh bench
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DHF_TESTS=OFF -DHF_BENCH=ON >/dev/null
cmake --build build-bench
for b in build-bench/bench/*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
