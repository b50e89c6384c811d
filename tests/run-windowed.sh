#!/usr/bin/env bash
# Runs one windowed check (a program and its arguments) under its own virtual X server, so it
# needs no display. Without Xvfb it falls back to SDL's offscreen driver (Mesa over EGL).
set -euo pipefail
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# OpenAL Soft plays to its silent null device: no sound card needed.
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
if command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
fi
echo "run-windowed: xvfb-run not found, using SDL_VIDEODRIVER=offscreen" >&2
export SDL_VIDEODRIVER=offscreen
exec "$@"
