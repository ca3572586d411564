#!/usr/bin/env bash
# Installs what is missing, then checks the tree as every change must pass:
#  1. the test build: clang, AddressSanitizer and UndefinedBehaviorSanitizer
#     at -O1 (the test programs' own code at -O0), every library, test, fuzz
#     target (as its corpus runner) and benchmark;
#  2. the whole tree again in Release with the compiler scripts/play.sh uses,
#     warnings as errors, so that code only one compiler refuses is seen;
#  3. the play program of that build started as scripts/play.sh starts it,
#     headless: it must reach the main menu and end with status 0 on SIGTERM;
#  4. every test through ctest on the test build (extra arguments go to ctest).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
jobs="$(nproc)"

build="${BUILD_DIR:-$root/build/test}"
# A test build made by an earlier version of this script used another
# compiler; CMake cannot switch a configured folder.
if [[ -f "$build/CMakeCache.txt" ]] && ! grep -q '^CMAKE_CXX_COMPILER:[^=]*=.*clang++' "$build/CMakeCache.txt"; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
# The test programs' own code unoptimised: at -O1 it takes three times as
# long to compile, and the time the tests take is spent in the libraries.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DENGINE_SANITIZE=address,undefined -DENGINE_TESTS_UNOPTIMISED=ON -DENGINE_BENCH=ON -DENGINE_LIBS_UNITY=ON >/dev/null
cmake --build "$build" -j "$jobs"

check="$root/build/check"
cmake -S "$root" -B "$check" -G Ninja -DCMAKE_BUILD_TYPE=Release -DENGINE_WERROR=ON \
  -DENGINE_TESTS=ON -DENGINE_TESTS_UNOPTIMISED=ON -DENGINE_BENCH=ON -DENGINE_LIBS_UNITY=ON >/dev/null
cmake --build "$check" -j "$jobs"
bash "$root/scripts/play-check.sh" "$check/bin/corvelle"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The system libraries' own leaks are left out (cmake/lsan.supp); the
# project's are reported.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/cmake/lsan.supp:print_suppressions=0}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd "$build"
ctest -j "$jobs" --output-on-failure --timeout 300 "$@"
