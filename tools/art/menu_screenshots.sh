#!/bin/sh
# Windowed screenshots of the menus for the README and docs/store.md: docs/screenshots/{splash,
# consent,main_menu,level_selection,vehicle_selection}.png (1280x720 shots scaled to 640x360), and at full
# size settings.png, pause_menu_controls.png, frontend/{menu,store,levels}_{1280x720,844x390}.png and
# frontend/help_844x390.png.
#   tools/art/menu_screenshots.sh [BUILD_DIR]     (default build/check; needs Xvfb or SDL offscreen)
set -eu
. "$(dirname "$0")/screenshot_kit.sh"

echo "at 1.0 click Canvas/StoreButton" > "$work/store.input"
echo "at 1.0 click Canvas/SettingsButton" > "$work/settings.input"
echo "at 1.0 click Canvas/HelpButton" > "$work/help.input"
printf 'at 12.0 key down Escape\nat 12.1 key up Escape\n' > "$work/pause.input"
shoot splash.png 1280x720 --scene SplashScreen --seconds 1
shoot consent.png 1280x720 --scene Consent
shoot main_menu.png 1280x720 --scene MainMenu
shoot level_selection.png 1280x720 --scene LevelSelection
shoot vehicle_selection.png 1280x720 --scene PlayerSelection
shoot_full settings.png 1280x720 --scene MainMenu --input "$work/settings.input"
shoot_full pause_menu_controls.png 1280x720 --scene GamePlay --level 2 --input "$work/pause.input" --seconds 13
for size in 1280x720 844x390; do
  shoot_full "frontend/menu_$size.png" "$size" --scene MainMenu
  shoot_full "frontend/store_$size.png" "$size" --scene MainMenu --input "$work/store.input"
  shoot_full "frontend/levels_$size.png" "$size" --scene LevelSelection
done
shoot_full frontend/help_844x390.png 844x390 --scene MainMenu --input "$work/help.input"
