#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the game on the
# bundled demo content (demo/). Extra arguments go to the game; the game's
# exit status is this script's. "play.sh -packed" plays from the pack files.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh" --play
build="${BUILD_DIR:-$root/build/release}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DENGINE_TESTS=OFF -DENGINE_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target corvelle
# The game reads its packs from the current folder. "-packed" writes the
# pack files first (demo/packed, without a window) and plays from them alone.
folder="$root/demo"
if [[ "${1:-}" == "-packed" ]]; then
  shift
  (cd "$root/demo" && ENGINE_HEADLESS=1 "$build/bin/corvelle" -pack)
  folder="$root/demo/packed"
fi
cd "$folder"
exec "$build/bin/corvelle" "$@"
