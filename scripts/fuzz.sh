#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang in their own tree and runs each for a while.
#
#   scripts/fuzz.sh                 every target for 5 s (the smoke ./check runs)
#   scripts/fuzz.sh 600             every target for 10 minutes
#   scripts/fuzz.sh 3600 save_file  one target for an hour
#
# Each run starts from the seed corpus in fuzz/corpus/<target>/ and keeps what it finds in
# build/fuzz/work/<target>/ (the repository's corpus is never written). A crash, a hang (10 s per
# input), a sanitizer report or a broken invariant stops the run with the input saved in
# build/fuzz/artifacts/ and makes this script fail. Exits 0 without doing anything when clang or
# libFuzzer is missing, so ./check still runs on a machine without them.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-5}
shift || true
jobs=${AIRTIME_FUZZ_JOBS:-$(nproc)}
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(save_file inventory_file preferences input_script publisher_file scene_file url_policy)

source scripts/clang_asan_tree.sh
build=$clang_asan_tree
if ! clang_asan_tree_available; then
  echo "fuzz: clang with libFuzzer not found; skipped (install clang and libclang-rt-14-dev)"
  exit 0
fi
clang_asan_tree_configure
cmake --build "$build" --target fuzzers -j "$jobs"

# Longest input per target: room for nesting past every depth cap and objects with thousands of
# keys (the seeds in fuzz/corpus/ made by fuzz/make_seeds.py are that large, and libFuzzer cuts
# inputs to this length).
max_len() {
  case $1 in
    url_policy) echo 16384 ;;
    input_script) echo 65536 ;;
    *) echo 131072 ;;
  esac
}

mkdir -p "$build/artifacts"
failed=()
for t in "${targets[@]}"; do
  work="$build/work/$t"
  mkdir -p "$work"
  log="$build/work/$t.log"
  # One dictionary per run: the target's own words, plus the JSON ones for the JSON readers.
  dict="$build/work/$t.dict"
  cat "fuzz/dict/$t.dict" >"$dict"
  case $t in save_file | inventory_file | preferences | scene_file) cat fuzz/dict/json.dict >>"$dict" ;; esac
  if "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -max_len="$(max_len "$t")" -dict="$dict" -artifact_prefix="$build/artifacts/$t-" "$work" "fuzz/corpus/$t" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: $t: ${runs:-?} inputs in ${seconds} s, no fault"
  else
    echo "fuzz: $t FAILED; see $log and $build/artifacts/"
    tail -n 30 "$log"
    failed+=("$t")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: failed: ${failed[*]}"; exit 1; }
