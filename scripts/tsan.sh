#!/usr/bin/env bash
# Builds with ThreadSanitizer and runs the tests whose names match the
# pattern (default: every test with Thread in its name).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="$root/build/tsan"
jobs="${JOBS:-$(nproc)}"
# GCC warns that it cannot instrument atomic_thread_fence (the crash writer
# uses one), and at -O1 with the thread sanitizer GCC 12 takes some string
# copies of its own library for out-of-bounds ones; with -Werror those
# warnings would stop the build.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DENGINE_SANITIZE=thread -DENGINE_BENCH=OFF "-DCMAKE_CXX_FLAGS=-Wno-tsan -Wno-array-bounds -Wno-restrict -Wno-stringop-overflow" >/dev/null
cmake --build "$build" -j "$jobs"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd "$build"
ctest -j "$jobs" --output-on-failure -R "${1:-Thread}"
