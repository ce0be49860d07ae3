#!/usr/bin/env bash
# The long forms of the proofs that CI runs short: the random player for 30 minutes of game time
# (HF_MONKEY_SECONDS) and the kill run with 1,000 kills (HF_KILLS), in the sanitizer build of
# scripts/test.sh. Each prints its seed or its count of survivors.
#   scripts/soak.sh               HF_MONKEY_SEED=1234 scripts/soak.sh   (replays one seed)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHF_SANITIZE=ON -DHF_TESTS=ON >/dev/null
cmake --build build -j "$(nproc)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
HF_MONKEY_SEED=${HF_MONKEY_SEED:-$((RANDOM * 32768 + RANDOM))} HF_MONKEY_SECONDS=${HF_MONKEY_SECONDS:-1800} \
  build/tests/test_scenario --gtest_filter='Monkey.*'
HF_KILL_SEED=${HF_KILL_SEED:-$RANDOM} HF_KILLS=${HF_KILLS:-1000} build/tests/test_scenario --gtest_filter='*KillDuringSaves.*'
