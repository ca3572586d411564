#!/usr/bin/env bash
# Starts the play program (argument: its path) as a player starts it, but
# headless, on a copy of the demo and a fresh user folder; it must reach the
# main menu within a minute and end with status 0 on SIGTERM, its log free
# of errors.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="$(realpath "$1")"
temp="$(mktemp -d)"
trap 'rm -rf "$temp"' EXIT
cp -r "$root/demo" "$temp/content"
rm -rf "$temp/content/packed"
mkdir -m 700 "$temp/user"
log="$temp/user/velkorine/Ostrid_Morvance/log.txt"
(cd "$temp/content" && exec env -u ENGINE_FRAME_SHOT ENGINE_HEADLESS=1 SDL_AUDIODRIVER=dummy \
  XDG_DATA_HOME="$temp/user" XDG_RUNTIME_DIR="$temp/user" "$program") >"$temp/output" 2>&1 &
pid=$!
for _ in $(seq 600); do
  if grep -qx 'Main menu' "$log" 2>/dev/null || ! kill -0 "$pid" 2>/dev/null; then
    break
  fi
  sleep 0.1
done
reached=0
grep -qx 'Main menu' "$log" 2>/dev/null && reached=1
kill -TERM "$pid" 2>/dev/null || true
status=0
wait "$pid" || status=$?
fail() {
  echo "play check: $1" >&2
  echo "--- output:" >&2; cat "$temp/output" >&2
  echo "--- log:" >&2; cat "$log" >&2 2>/dev/null || true
  exit 1
}
((reached)) || fail "the program did not reach the main menu (it ended with status $status, or a minute passed)"
((status == 0)) || fail "the program ended with status $status on SIGTERM"
if grep -q 'Error' "$log"; then fail "the log reports an error"; fi
echo "play check: the main menu reached, status 0 on SIGTERM"
