#!/bin/sh
# Regenerates every model, texture, decal and UI sprite from its script (docs/art.md).
#   tools/art/build.sh           # everything
#   tools/art/build.sh --check   # regenerate into a scratch copy and compare with the committed files
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

build() {
  blender -b --factory-startup -P tools/art/vehicles.py >/dev/null 2>&1 || {
    echo "build.sh: tools/art/vehicles.py failed; run it with blender -b -P to see why" >&2; exit 1; }
  blender -b --factory-startup -P tools/art/scenery.py >/dev/null 2>&1 || {
    echo "build.sh: tools/art/scenery.py failed; run it with blender -b -P to see why" >&2; exit 1; }
  python3 tools/course_builder/make_textures.py >/dev/null
  python3 tools/art/decals.py >/dev/null
  python3 tools/make_ui_sprites.py >/dev/null
}

if [ "${1:-}" = "--check" ]; then
  # Generated files are compared byte for byte; the working tree is put back afterwards.
  files="assets/models assets/textures/course assets/textures/decals assets/textures/ui"
  before=$(mktemp -d)
  trap 'rm -rf "$before"' EXIT
  tar cf "$before/a.tar" $files
  build
  stale=$(git status --porcelain -- $files)
  if [ -n "$stale" ]; then
    echo "build.sh: regenerating changed these files:" >&2
    echo "$stale" >&2
    rm -rf $files && tar xf "$before/a.tar"
    exit 1
  fi
  echo "build.sh: every generated model and texture is reproduced byte for byte"
  exit 0
fi
build
echo "build.sh: models, textures, decals and UI sprites written"
