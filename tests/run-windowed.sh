#!/usr/bin/env bash
# Runs one windowed check (a program and its arguments) under its own virtual X server, so it
# needs no display. Without Xvfb it falls back to SDL's offscreen driver (Mesa over EGL).
#
# A windowed case that skips because no window opened has checked nothing, so a run whose output
# shows a skip (GoogleTest's "[  SKIPPED ]", Google Benchmark's "ERROR OCCURRED") fails here.
# Only a machine told on purpose that it has no display (AIRTIME_NO_DISPLAY=1) skips these checks:
# the exit code 77 is the tests' SKIP_RETURN_CODE, so ctest reports them as not run, never passed.
set -euo pipefail
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# OpenAL Soft plays to its silent null device: no sound card needed.
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
if [ "${AIRTIME_NO_DISPLAY:-0}" = 1 ]; then
  echo "run-windowed: AIRTIME_NO_DISPLAY=1, windowed check not run: $*" >&2
  exit 77
fi
runner=()
if command -v xvfb-run >/dev/null 2>&1; then
  runner=(xvfb-run -a -s "-screen 0 1280x720x24")
else
  echo "run-windowed: xvfb-run not found, using SDL_VIDEODRIVER=offscreen" >&2
  export SDL_VIDEODRIVER=offscreen
fi
output=$(mktemp)
trap 'rm -f "$output"' EXIT
status=0
"${runner[@]}" "$@" 2>&1 | tee "$output" || status=$?
if [ "$status" -eq 0 ] && grep -qE '^\[  SKIPPED \]|ERROR OCCURRED' "$output"; then
  echo "run-windowed: FAILED: a windowed case was skipped (no window could be opened?); set AIRTIME_NO_DISPLAY=1 only on a machine without a display" >&2
  status=1
fi
exit "$status"
