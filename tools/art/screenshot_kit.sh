# Sourced by the screenshot scripts (tools/art/screenshots.sh, menu_screenshots.sh), whose first
# argument, the build directory, it reads: where the game is, a scratch directory, and the two ways
# a shot is kept.
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/check}
game=$build/src/app/airtime
out=$root/docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out/frontend"
# The system's Python has Pillow (python3-pil); a Python of one's own may not.
py=/usr/bin/python3
[ -x "$py" ] || py=python3

# capture FILE SIZE ARGS...: a windowed run in a fresh data directory, 2.5 s unless ARGS say
# otherwise, its last frame in $work/shot.png.
capture() {
  file=$1; size=$2; shift 2
  data="$work/data-$(echo "$file" | tr / _)"
  mkdir -p "$data"
  "$root/tests/run-windowed.sh" "$game" --data-dir "$data" --window "$size" --seconds 2.5 \
    --screenshot "$work/shot.png" "$@" >/dev/null 2>&1
}

# shoot FILE SIZE ARGS...: the shot scaled to 640x360 as docs/screenshots/FILE.
shoot() {
  capture "$@"
  "$py" "$root/tools/art/scale_png.py" "$work/shot.png" "$out/$1"
  echo "wrote docs/screenshots/$1"
}

# shoot_full FILE SIZE ARGS...: the shot at the window's size.
shoot_full() {
  capture "$@"
  cp "$work/shot.png" "$out/$1"
  echo "wrote docs/screenshots/$1"
}
