# Sourced by scripts/fuzz.sh and scripts/sanitize.sh: one clang tree with ASan, UBSan and libFuzzer's
# coverage on every library serves both the fuzz targets and the sanitizer test subset, so ./check
# compiles the game once for the two instead of twice.
#
#   clang_asan_tree_available    true when clang with libFuzzer is installed
#   clang_asan_tree_configure    configures $clang_asan_tree (build/fuzz unless AIRTIME_FUZZ_BUILD_DIR)

clang_asan_tree=${AIRTIME_FUZZ_BUILD_DIR:-build/fuzz}
clang_asan_cxx=$(command -v clang++ || command -v clang++-14 || true)
clang_asan_cc=$(command -v clang || command -v clang-14 || true)

clang_asan_tree_available() {
  [ -n "$clang_asan_cxx" ] && [ -n "$clang_asan_cc" ] &&
    echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, long) { return 0; }' |
    "$clang_asan_cxx" -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null
}

clang_asan_tree_configure() {
  cmake -S . -B "$clang_asan_tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER="$clang_asan_cc" -DCMAKE_CXX_COMPILER="$clang_asan_cxx" \
    -DAIRTIME_FUZZ=ON -DAIRTIME_TESTS=ON -DAIRTIME_BENCH=OFF >/dev/null
}
