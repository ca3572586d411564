#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the game on the
# bundled demo content. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="${BUILD_DIR:-$root/build/release}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DENGINE_TESTS=OFF -DENGINE_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
exec "$build/bin/corvelle" --data "$root/data" "$@"
