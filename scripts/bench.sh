#!/usr/bin/env bash
# Builds in Release with the benchmarks and runs them (timings of the ASan
# Debug test build mean nothing). Usage:
#   bash scripts/bench.sh [name-regex] [benchmark flags...]
# e.g. bash scripts/bench.sh gfx_fill --benchmark_repetitions=3
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="${BUILD_DIR:-$root/build/release}"
pattern="${1:-.}"
if [[ $# -gt 0 ]]; then shift; fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DENGINE_TESTS=ON -DENGINE_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
ran=0
for bin in "$build"/bench/*; do
  [[ -f "$bin" && -x "$bin" ]] || continue
  name="$(basename "$bin")"
  [[ "$name" =~ $pattern ]] || continue
  echo "== bench/$name"
  "$bin" "$@"
  ran=$((ran + 1))
done
if [[ $ran -eq 0 ]]; then
  echo "no benchmark matches '$pattern'" >&2
  exit 1
fi
