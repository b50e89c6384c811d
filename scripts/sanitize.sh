#!/usr/bin/env bash
# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer
# (-DAIRTIME_SANITIZE=ON) in its own tree. Any sanitizer report fails the test it happens in.
#
#   scripts/sanitize.sh            build and run every test
#   scripts/sanitize.sh -L core    extra arguments go to ctest (here: one label)
#
# Not part of ./check: on a 2-core machine it adds more than ./check itself takes (see
# docs/reliability.md for the measured times).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
build=${AIRTIME_SANITIZE_BUILD_DIR:-build/sanitize}
jobs=$(nproc)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAIRTIME_SANITIZE=ON -DAIRTIME_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"
# The windowed checks load the display stack (Mesa, D-Bus) under Xvfb, which leaks on its own at
# exit; they run with every check but leak detection.
status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 1200 -LE windowed "$@" || status=1
ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" \
  ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 1200 -L windowed "$@" || status=1
exit $status
