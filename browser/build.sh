#!/usr/bin/env bash
# Builds the game's web page into build/web/page (or $AIRTIME_WEB_BUILD_DIR/page) and prints the
# folder on the last line of stdout; the build's progress goes to stderr. Incremental: with nothing
# changed nothing is compiled, linked or compressed again.
#   browser/build.sh [-j N]     N parallel jobs (default: $AIRTIME_WEB_JOBS or the core count)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${AIRTIME_WEB_JOBS:-$(nproc)}
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs=$2; shift 2 ;;
    -j*) jobs=${1#-j}; shift ;;
    --jobs=*) jobs=${1#--jobs=}; shift ;;
    *) echo "browser/build.sh: unknown argument $1 (only -j N)" >&2; exit 2 ;;
  esac
done
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "browser/build.sh: the job count must be a positive number, not '$jobs'" >&2; exit 2; }
# Debian's emscripten tools find their node modules only here.
export NODE_PATH=/usr/share/nodejs
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
build=${AIRTIME_WEB_BUILD_DIR:-build/web}
sources=${AIRTIME_WEB_SOURCES:-build/web-src}
browser/fetch-sources.sh "$sources" >&2
sources=$(cd "$sources" && pwd)
# Configured once; afterwards ninja re-runs CMake itself when a CMake file changes. ccache serves
# emcc as it serves the native compiler (keyed on paths below the clone, so a fresh clone hits).
if [ ! -f "$build/build.ninja" ]; then
  echo "Configuring the web build in $build" >&2
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DAIRTIME_TESTS=OFF -DAIRTIME_BENCH=OFF \
    -DAIRTIME_WEB_SOURCES="$sources" "${launcher[@]}" >&2
fi
# The packed assets are made at link time: a changed asset (or a new or removed one) relinks.
mkdir -p "$build"
stamp="$build/assets.stamp"
listing=$( (cd assets && find . -printf '%p %s %T@\n' | LC_ALL=C sort) | sha256sum | cut -d' ' -f1)
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$listing" ]; then echo "$listing" > "$stamp"; fi
# Ninja prints one line per step ([done/total] what), so the progress shows even when piped.
cmake --build "$build" -j "$jobs" --target airtime >&2
page="$build/page"
mkdir -p "$page"
browser/package-page.sh "$build/src/app" "$page" >&2
echo "$page"
