#!/usr/bin/env bash
# The test suite built with AddressSanitizer and UndefinedBehaviorSanitizer (-DAIRTIME_SANITIZE=ON)
# in its own tree. Any sanitizer report fails the test it happens in.
#
#   scripts/sanitize.sh            build and run every test (build/sanitize)
#   scripts/sanitize.sh -L core    extra arguments go to ctest (here: one label)
#   scripts/sanitize.sh --quick    only the core, data, storage, persistence and gameplay tests, the
#                                  save file's fault tests and the file readers' corpus replays
#                                  (in the fuzz smoke's clang tree, build/fuzz, when clang is
#                                  installed; else build/sanitize-quick); ./check
#                                  runs this one (the whole suite takes longer than ./check itself on
#                                  two cores, see docs/reliability.md)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

quick=0
if [ "${1:-}" = --quick ]; then
  quick=1
  shift
fi

export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
jobs=${AIRTIME_SANITIZE_JOBS:-$(nproc)}

if [ $quick = 1 ]; then
  # The programs of the subset; a test is run when its command is one of them.
  programs=(core_tests data_tests storage_tests persistence_tests gameplay_level_tests
    gameplay_tutorial_countdown_tests gameplay_shipped_levels_test gameplay_hud_tests
    fuzz_replay_save_file fuzz_replay_preferences fuzz_replay_scene_file
    reliability_save_fault_tests reliability_unreadable_file_tests)
  # The fuzz smoke's clang tree has the same sanitizers on every library; building the subset
  # there reuses its objects. Without clang, a gcc tree of its own.
  source scripts/clang_asan_tree.sh
  if [ -z "${AIRTIME_SANITIZE_BUILD_DIR:-}" ] && clang_asan_tree_available; then
    build=$clang_asan_tree
    clang_asan_tree_configure
  else
    build=${AIRTIME_SANITIZE_BUILD_DIR:-build/sanitize-quick}
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAIRTIME_SANITIZE=ON -DAIRTIME_BENCH=OFF >/dev/null
  fi
  cmake --build "$build" -j "$jobs" --target "${programs[@]}"
  # ctest lists every registered test; pick the numbers of those whose program is in the subset.
  numbers=$(ctest --test-dir "$build" --show-only=json-v1 | python3 -c '
import json, os, sys
wanted = set(sys.argv[1:])
tests = json.load(sys.stdin)["tests"]
print(",".join(str(i + 1) for i, t in enumerate(tests)
               if t.get("command") and os.path.basename(t["command"][0]) in wanted))
' "${programs[@]}")
  [ -n "$numbers" ] || { echo "sanitize: no test of the subset found in $build"; exit 1; }
  exec ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600 -I "0,0,0,$numbers" "$@"
fi

build=${AIRTIME_SANITIZE_BUILD_DIR:-build/sanitize}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAIRTIME_SANITIZE=ON -DAIRTIME_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"
# The windowed checks load the display stack (Mesa, D-Bus) under Xvfb, which leaks on its own at
# exit; they run with every check but leak detection.
status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 1200 -LE windowed "$@" || status=1
ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" \
  ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 1200 -L windowed "$@" || status=1
exit $status
