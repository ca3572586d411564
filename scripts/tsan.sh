#!/usr/bin/env bash
# Builds with ThreadSanitizer and runs the tests whose names match the
# pattern (default: every test with Thread in its name).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="$root/build/tsan"
jobs="${JOBS:-$(nproc)}"
# GCC warns that it cannot instrument atomic_thread_fence (the crash writer
# uses one); with -Werror that warning would stop the build.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DENGINE_SANITIZE=thread -DENGINE_BENCH=OFF -DCMAKE_CXX_FLAGS=-Wno-tsan >/dev/null
cmake --build "$build" -j "$jobs"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd "$build"
ctest -j "$jobs" --output-on-failure -R "${1:-Thread}"
