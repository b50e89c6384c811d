#!/usr/bin/env bash
# Renders level 1's first 20 seconds of sound (docs/sound/level01-first-20s.wav) and its spectrogram
# (docs/sound/level01-first-20s.png) from a build tree: tools/sound_capture/capture.sh [BUILD_DIR].
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/check}
cmake --build "$build" --target sound_capture >/dev/null
trace=$(mktemp --suffix=.csv)
trap 'rm -f "$trace"' EXIT
"$build/tools/sound_capture/sound_capture" --level 1 --seconds 20 --out "$root/docs/sound/level01-first-20s.wav" \
  --trace "$trace" >/dev/null
/usr/bin/python3 "$root/tools/sound_capture/spectrogram.py" "$root/docs/sound/level01-first-20s.wav" "$trace" \
  "$root/docs/sound/level01-first-20s.png"
echo "docs/sound/level01-first-20s.wav and .png written"
