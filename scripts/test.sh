#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs every test through ctest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="${BUILD_DIR:-$root/build/test}"
jobs="$(nproc)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DENGINE_SANITIZE=address,undefined -DENGINE_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"
# Everything again with the fuzz build's compiler, so that code only clang
# refuses cannot land unseen; scripts/fuzz.sh uses the same folder.
fuzz_build="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DENGINE_FUZZ=ON \
  -DENGINE_TESTS=OFF -DENGINE_BENCH=OFF -DENGINE_SANITIZE=address,undefined >/dev/null
cmake --build "$fuzz_build" -j "$jobs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd "$build"
ctest -j "$jobs" --output-on-failure --timeout 300 "$@"
