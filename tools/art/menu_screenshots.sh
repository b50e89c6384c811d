#!/bin/sh
# Windowed screenshots of the menus for the README and docs/store.md: docs/screenshots/{splash,
# consent,main_menu,level_selection,vehicle_selection}.png (1280x720 shots scaled to 640x360), and at full
# size settings.png, pause_menu_controls.png, frontend/{menu,store,levels}_{1280x720,844x390}.png and
# frontend/help_844x390.png.
#   tools/art/menu_screenshots.sh [BUILD_DIR]     (default build/check; needs Xvfb or SDL offscreen)
set -eu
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

shoot() {  # file under docs/screenshots, window size, then the game's arguments
  file=$1; size=$2; shift 2
  data="$work/data-$(echo "$file" | tr / _)"
  mkdir -p "$data"
  "$root/tests/run-windowed.sh" "$game" --data-dir "$data" --window "$size" --seconds 2.5 \
    --screenshot "$work/shot.png" "$@" >/dev/null 2>&1
  case $file in
    frontend/* | settings.png | pause_menu_controls.png) cp "$work/shot.png" "$out/$file" ;;
    *) "$py" "$root/tools/art/scale_png.py" "$work/shot.png" "$out/$file" ;;
  esac
  echo "wrote docs/screenshots/$file"
}

echo "at 1.0 click Canvas/StoreButton" > "$work/store.input"
echo "at 1.0 click Canvas/SettingsButton" > "$work/settings.input"
echo "at 1.0 click Canvas/HelpButton" > "$work/help.input"
printf 'at 12.0 key down Escape\nat 12.1 key up Escape\n' > "$work/pause.input"
shoot splash.png 1280x720 --scene SplashScreen --seconds 1
shoot consent.png 1280x720 --scene Consent
shoot main_menu.png 1280x720 --scene MainMenu
shoot level_selection.png 1280x720 --scene LevelSelection
shoot vehicle_selection.png 1280x720 --scene PlayerSelection
shoot settings.png 1280x720 --scene MainMenu --input "$work/settings.input"
shoot pause_menu_controls.png 1280x720 --scene GamePlay --level 2 --input "$work/pause.input" --seconds 13
for size in 1280x720 844x390; do
  shoot "frontend/menu_$size.png" "$size" --scene MainMenu
  shoot "frontend/store_$size.png" "$size" --scene MainMenu --input "$work/store.input"
  shoot "frontend/levels_$size.png" "$size" --scene LevelSelection
done
shoot frontend/help_844x390.png 844x390 --scene MainMenu --input "$work/help.input"
