#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer configuration into build/ and runs every test,
# then runs each fuzz target for a few seconds. The ctest summary is the last thing printed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
jobs=$(nproc)
fuzz_seconds=${HF_FUZZ_SECONDS:-5}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHF_SANITIZE=ON -DHF_TESTS=ON >/dev/null
cmake --build build -j "$jobs"

# libFuzzer needs clang; the fuzz build lives apart so the g++ build stays untouched.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHF_FUZZ=ON -DHF_TESTS=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzz-targets
for target in build-fuzz/fuzz/*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="tests/fuzz/corpus/$name"
  mkdir -p "build-fuzz/corpus/$name"
  echo "fuzzing $name for ${fuzz_seconds}s"
  "$target" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=4096 \
    "build-fuzz/corpus/$name" $( [ -d "$corpus" ] && echo "$corpus" ) >"build-fuzz/$name.log" 2>&1 \
    || { tail -n 60 "build-fuzz/$name.log"; echo "fuzz target $name failed"; exit 1; }
done

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir build --output-on-failure -j "$jobs"
