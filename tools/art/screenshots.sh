#!/bin/sh
# Windowed screenshots of the themes and of every vehicle on the selection stand, for docs/art.md
# and the README: docs/screenshots/theme_*.png and stand_*.png (1280x720 shots scaled to 640x360).
#   tools/art/screenshots.sh [BUILD_DIR]     (default build/check; needs Xvfb or SDL offscreen)
set -eu
. "$(dirname "$0")/screenshot_kit.sh"

# Levels 4, 9 and 15 are in the desert, alpine and coast themes (each course file's theme line).
shoot theme_desert.png 1280x720 --scene GamePlay --level 4 --autopilot --seconds 17
shoot theme_alpine.png 1280x720 --scene GamePlay --level 9 --autopilot --seconds 14.6
shoot theme_coast.png 1280x720 --scene GamePlay --level 15 --autopilot --seconds 17
i=0
for vehicle in rookie hornet bison viper dune titan; do
  : > "$work/next.input"
  k=0
  while [ $k -lt $i ]; do
    echo "at 0.$((k + 2)) click Canvas/NextButton" >> "$work/next.input"
    k=$((k + 1))
  done
  # the same moment for every vehicle, so the stand's turning camera shows each from one side
  shoot "stand_$vehicle.png" 1280x720 --scene PlayerSelection --input "$work/next.input" --seconds 2
  i=$((i + 1))
done
