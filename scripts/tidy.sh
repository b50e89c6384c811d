#!/usr/bin/env bash
# Static analysis with clang-tidy and the checks in .clang-tidy, over every source of the compile
# database in src/ tests/ bench/ fuzz/ tools/, in parallel; fails on any finding (./check runs it
# after the build).
#   scripts/tidy.sh                           everything in build/check (build it first)
#   scripts/tidy.sh src/state/scenes.cpp      only the files named
#   scripts/tidy.sh --build DIR --jobs N      another build directory, another number of processes
#   scripts/tidy.sh --no-cache                analyse every file again
# Clean files are remembered in ~/.cache/airtime-tidy (AIRTIME_TIDY_CACHE moves it), keyed by the
# clang-tidy version, .clang-tidy, the compile command and the contents of the source and every
# header it includes, so an unchanged file is skipped (see scripts/tidy.py).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v "${CLANG_TIDY:-clang-tidy}" >/dev/null ||
  { echo "tidy: clang-tidy is missing (scripts/deps.sh installs it)"; exit 1; }
exec python3 scripts/tidy.py "$@"
