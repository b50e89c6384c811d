#!/usr/bin/env bash
# The game binary writes a screenshot after a short windowed run, and a headless run refuses to.
set -euo pipefail
airtime=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$airtime" --data-dir "$out/data" --window 320x180 --seconds 0.5 --screenshot "$out/shot.png"
head -c 8 "$out/shot.png" | od -An -tx1 | grep -q "89 50 4e 47 0d 0a 1a 0a" || { echo "not a PNG"; exit 1; }
if "$airtime" --headless --data-dir "$out/data" --seconds 0.1 --screenshot "$out/none.png"; then
  echo "a headless run claimed to write a screenshot"; exit 1
fi
[ ! -e "$out/none.png" ]
# A scripted windowed run keeps the headless clock: quitting at 0.5 s is 30 frames of 1/60 s and the two after.
printf 'at 0.5 quit\n' > "$out/quit.input"
AIRTIME_FRAME_TIMES="$out/frames.txt" "$airtime" --data-dir "$out/data" --window 320x180 --input "$out/quit.input" --seconds 5
frames=$(grep -vc '^#' "$out/frames.txt")
[ "$frames" -eq 32 ] || { echo "a scripted windowed run drew $frames frames to its quit at 0.5 s, not 32"; exit 1; }
echo "screenshot ok"
