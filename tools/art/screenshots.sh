#!/bin/sh
# Windowed screenshots of the themes and of every vehicle on the selection stand, for docs/art.md
# and the README: docs/screenshots/theme_*.png and stand_*.png (1280x720 shots scaled to 640x360).
#   tools/art/screenshots.sh [BUILD_DIR]     (default build/check; needs Xvfb or SDL offscreen)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/check}
game=$build/src/app/airtime
out=$root/docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
# The system's Python has Pillow (python3-pil); a Python of one's own may not.
py=/usr/bin/python3
[ -x "$py" ] || py=python3

shoot() {  # name, then the game's arguments
  name=$1; shift
  mkdir -p "$work/data-$name"
  "$root/tests/run-windowed.sh" "$game" --data-dir "$work/data-$name" --screenshot "$work/$name.png" "$@" >/dev/null 2>&1
  "$py" "$root/tools/art/scale_png.py" "$work/$name.png" "$out/$name.png"
  echo "wrote docs/screenshots/$name.png"
}

# Levels 4, 2 and 3 are in the desert, alpine and coast themes (tools/course_builder/themes.py).
shoot theme_desert --scene GamePlay --level 4 --autopilot --seconds 17
shoot theme_alpine --scene GamePlay --level 2 --autopilot --seconds 12
shoot theme_coast --scene GamePlay --level 3 --autopilot --seconds 12
i=0
for vehicle in rookie hornet bison viper dune titan; do
  : > "$work/next.input"
  k=0
  while [ $k -lt $i ]; do
    echo "at 0.$((k + 2)) click Canvas/NextButton" >> "$work/next.input"
    k=$((k + 1))
  done
  # the same moment for every vehicle, so the stand's turning camera shows each from one side
  shoot "stand_$vehicle" --scene PlayerSelection --input "$work/next.input" --seconds 2
  i=$((i + 1))
done
