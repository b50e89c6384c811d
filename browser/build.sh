#!/usr/bin/env bash
# Builds the game's web page into build/web/page (or $AIRTIME_WEB_BUILD_DIR/page) and prints it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# Debian's emscripten tools find their node modules only here.
export NODE_PATH=/usr/share/nodejs
build=${AIRTIME_WEB_BUILD_DIR:-build/web}
sources=${AIRTIME_WEB_SOURCES:-build/web-src}
browser/fetch-sources.sh "$sources"
sources=$(cd "$sources" && pwd)
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DAIRTIME_TESTS=OFF -DAIRTIME_BENCH=OFF \
  -DAIRTIME_WEB_SOURCES="$sources" >/dev/null
cmake --build "$build" -j "$(nproc)" --target airtime
page="$build/page"
mkdir -p "$page"
for f in airtime.html airtime.js airtime.wasm airtime.worker.js airtime.data; do
  cp "$build/src/app/$f" "$page/$f"
done
echo "$page"
