#!/usr/bin/env bash
# Builds every libFuzzer target (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for the given seconds (default
# 60) over its saved inputs in fuzz/corpus/<name>, with a memory limit.
# New inputs go to build/fuzz/corpus/<name>, crashes and other findings of
# the latest run to build/fuzz/findings/<name>, the fuzzer's output to
# build/fuzz/logs. Prints
# one line per target; the exit status is 1 when anything was found.
#
#   bash scripts/fuzz.sh [seconds] [target-regex]
#
# FUZZ_JOBS (default 3) targets run at once; FUZZ_RSS_MB (default 2048) is
# each one's memory limit, also the largest single allocation allowed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
pattern="${2:-.}"
jobs="${FUZZ_JOBS:-3}"
rss="${FUZZ_RSS_MB:-2048}"

bash "$root/scripts/install-deps.sh"
build="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DENGINE_FUZZ=ON \
  -DENGINE_TESTS=OFF -DENGINE_BENCH=OFF -DENGINE_SANITIZE=address,undefined >/dev/null

targets=()
for f in "$root"/fuzz/*.cmake; do
  name="$(basename "$f" .cmake)"
  if [[ "$name" =~ $pattern ]]; then targets+=("$name"); fi
done
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "no fuzz target matches '$pattern'" >&2
  exit 2
fi
if ! cmake --build "$build" -j "$jobs" --target "${targets[@]/%/_fuzzer}" >"$build/build.log" 2>&1; then
  grep -B2 -A8 -m5 'error' "$build/build.log" >&2 || tail -40 "$build/build.log" >&2
  echo "the fuzz targets do not build (whole log: $build/build.log)" >&2
  exit 2
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/cmake/lsan.supp:print_suppressions=0}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ENGINE_HEADLESS=1
mkdir -p "$build/logs"

# One target: fuzz, then sum up its log in one line.
run_one() {
  local name="$1"
  local corpus="$build/corpus/$name" findings="$build/findings/$name" log="$build/logs/$name.log"
  # Findings of an earlier run are dropped: what is still wrong is found again.
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings"
  # A target's own libFuzzer flags, one a line, in fuzz/<name>.flags.
  local extra=()
  if [[ -f "$root/fuzz/$name.flags" ]]; then
    mapfile -t extra < <(grep -v '^\s*#' "$root/fuzz/$name.flags" | sed '/^\s*$/d')
  fi
  # The saved inputs are read, never written: new ones land under build/.
  (cd "$build" && "$build/fuzz/${name}_fuzzer" -max_total_time="$seconds" -rss_limit_mb="$rss" \
    -malloc_limit_mb="$rss" -timeout=30 -print_final_stats=1 -artifact_prefix="$findings/" "${extra[@]}" \
    "$corpus" "$root/fuzz/corpus/$name" >"$log" 2>&1) || true
  local runs start end found slow
  runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)"
  start="$(grep -m1 -o 'INITED cov: [0-9]*' "$log" | grep -o '[0-9]*$' || true)"
  end="$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)"
  # Inputs slower than 10 s are kept too, but are no failure.
  found="$(find "$findings" -type f ! -name 'slow-unit-*' | wc -l)"
  slow="$(find "$findings" -type f -name 'slow-unit-*' | wc -l)"
  printf '%-16s %10s inputs  %6s/s  edges %5s -> %5s (+%s)  findings %s%s%s\n' "$name" "${runs:-?}" \
    "$(( ${runs:-0} / (seconds > 0 ? seconds : 1) ))" "${start:-?}" "${end:-?}" \
    "$(( ${end:-0} - ${start:-0} ))" "$found" "$( ((slow > 0)) && echo ", slow inputs $slow")" \
    "$( ((found + slow > 0)) && echo "  ($findings)")"
}

echo "fuzzing ${#targets[@]} targets for ${seconds}s each, $jobs at a time (logs: $build/logs)"
export -f run_one
export root build seconds rss
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} | sort
total=0
for name in "${targets[@]}"; do
  total=$((total + $(find "$build/findings/$name" -type f ! -name 'slow-unit-*' | wc -l)))
done
[[ $total -eq 0 ]]
