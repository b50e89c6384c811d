#!/usr/bin/env bash
# Windowed screenshots of each level's signature moment, driven by the autopilot from a fresh save,
# into docs/screenshots/levels/levelNN.png. A windowed run goes by real time, so the moment (seconds
# after the start, the jump, bridge or drop the level is about) is where the car roughly is then.
#   tools/course_builder/level_screenshots.sh BUILD/airtime [LEVEL...]
set -euo pipefail
airtime=$1; shift
root=$(cd "$(dirname "$0")/../.." && pwd)
declare -A moment=(
  [1]=11 [2]=12 [3]=19 [4]=11 [5]=16 [6]=12 [7]=14 [8]=12 [9]=14.6 [10]=13 [11]=24 [12]=11 [13]=16
  [14]=22 [15]=17 [16]=14 [17]=10 [18]=20 [19]=18 [20]=13
  [36]=18.3 [37]=19.2 [38]=18.3 [39]=20.2 [40]=17.3 [41]=20.2 [42]=20.2 [43]=21.2)
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=($(printf '%s\n' "${!moment[@]}" | sort -n))
shoot() {
  local level=$1 data mode=()
  data=$(mktemp -d)
  [ "$level" -ge 36 ] && mode=(--mode 2)
  "$root/tests/run-windowed.sh" "$airtime" --scene GamePlay --level "$level" "${mode[@]}" --autopilot --seed 1 \
    --data-dir "$data" --window 960x540 --seconds "${moment[$level]}" \
    --screenshot "$root/docs/screenshots/levels/level$(printf %02d "$level").png" >/dev/null 2>&1
  rm -rf "$data"
}
# Four at a time: each run is real time.
for level in "${levels[@]}"; do
  shoot "$level" &
  while [ "$(jobs -r | wc -l)" -ge 4 ]; do wait -n; done
done
wait
