#!/usr/bin/env bash
# Installs what the optional web build and its browser tests need: Debian's emscripten and chromium,
# the Debian source packages compiled for the page (browser/fetch-sources.sh), and the npm test driver.
# Quick when all are present. Not part of scripts/deps.sh: the native game needs none of it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

packages=(emscripten chromium python3 nodejs npm fonts-dejavu-core brotli gzip python3-fonttools)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    # node and npm may come from another packaging of nodejs; what matters is the command.
    case "$p" in nodejs) command -v node >/dev/null && continue ;; npm) command -v npm >/dev/null && continue ;; esac
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  # Another install or an automatic update may hold the package manager's lock: wait for it.
  lock=(-o DPkg::Lock::Timeout=600)
  $sudo apt-get "${lock[@]}" update -qq || true
  $sudo apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

browser/fetch-sources.sh
if [ ! -d browser/node_modules/playwright-core ]; then
  (cd browser && npm install --no-audit --no-fund --silent)
fi
