#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the game on the
# bundled demo content (demo/). Extra arguments go to the game; the game's
# exit status is this script's.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="${BUILD_DIR:-$root/build/release}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DENGINE_TESTS=OFF -DENGINE_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target corvelle
# The game reads its packs from the current folder.
cd "$root/demo"
exec "$build/bin/corvelle" "$@"
