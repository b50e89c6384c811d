#!/usr/bin/env bash
# A windowed check that cannot open a window must fail, not pass: run a real windowed test program
# through tests/run-windowed.sh with SDL's dummy video driver (no OpenGL window can open, so every
# case skips) and require a failure naming the skip; told on purpose that there is no display, the
# runner reports "not run" (77) instead.
set -uo pipefail
runner=$1
program=$2
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# It needs a window itself (its last step), so a machine without a display does not run it.
[ "${AIRTIME_NO_DISPLAY:-0}" = 1 ] && exit 77

SDL_VIDEODRIVER=dummy "$runner" "$program" >"$out" 2>&1
status=$?
if [ "$status" -eq 0 ] || [ "$status" -eq 77 ]; then
  echo "every case skipped without a window, and the runner exited $status"; cat "$out"; exit 1
fi
grep -q '^\[  SKIPPED \]' "$out" || { echo "the program did not skip; the check shows nothing"; cat "$out"; exit 1; }
grep -q 'run-windowed: FAILED: a windowed case was skipped' "$out" || { echo "no clear reason given"; cat "$out"; exit 1; }

AIRTIME_NO_DISPLAY=1 "$runner" "$program" >"$out" 2>&1
status=$?
[ "$status" -eq 77 ] || { echo "told there is no display, the runner exited $status instead of 77"; cat "$out"; exit 1; }
grep -q '^\[' "$out" && { echo "told there is no display, the runner still ran the program"; cat "$out"; exit 1; }

# With a window the same program passes through the runner unchanged.
"$runner" "$program" --gtest_filter='*ScreenshotShowsTheSceneAndTheUi/GL33' >"$out" 2>&1 ||
  { echo "with a window the program failed"; cat "$out"; exit 1; }
echo "windowed skips fail the run"
