#!/usr/bin/env bash
# Builds the web page and runs the browser tests in headless Chromium. ./check calls this after
# scripts/deps-web.sh, which installs emscripten, Chromium and the test driver.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v chromium >/dev/null || { echo "browser/check.sh: chromium is missing (run scripts/deps-web.sh)"; exit 1; }
if [ ! -d browser/node_modules/playwright-core ]; then
  (cd browser && npm install --no-audit --no-fund --silent)
fi
page=$(browser/build.sh | tail -1)
AIRTIME_WEB_PAGE="$PWD/$page" NODE_PATH="$PWD/browser/node_modules" node --test browser/tests/
