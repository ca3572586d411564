#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt that are missing:
# with "--play" only its [play] part (what building and playing need),
# otherwise every part. Further arguments are more packages.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
parts='play|test'
if [[ "${1:-}" == "--play" ]]; then
  parts='play'
  shift
fi
mapfile -t wanted < <(awk -v parts="^($parts)\$" '
  /^[[:space:]]*(#|$)/ { next }
  /^\[.*\]$/ { part = substr($0, 2, length($0) - 2); next }
  part ~ parts { print $1 }' "$here/packages.txt")
if [[ $# -gt 0 ]]; then wanted+=("$@"); fi
missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  # sudo that works without a password, or that can ask for one here.
  if command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [[ -t 0 ]]; }; then
    sudo_cmd=(sudo)
  else
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Installing them needs root, and this user is not root and cannot use sudo." >&2
    echo "Run this as root, or have an administrator run: apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi
echo "Installing: ${missing[*]}"
# Another apt (an unattended upgrade, a second set-up) may hold the locks:
# apt-get waits for them when told to. Versions that do not wait for the
# package lists' lock refuse the update; it is tried again for as long.
wait_seconds=600
apt_opts=(-o "DPkg::Lock::Timeout=$wait_seconds")
waited=0
while ! out="$("${sudo_cmd[@]}" apt-get "${apt_opts[@]}" update -qq 2>&1)"; do
  if ! grep -q 'Could not get lock' <<<"$out" || ((waited >= wait_seconds)); then
    printf '%s\n' "$out" >&2
    exit 1
  fi
  if ((waited == 0)); then echo "Waiting for another apt to finish..."; fi
  sleep 5
  waited=$((waited + 5))
done
if [[ -n "$out" ]]; then printf '%s\n' "$out"; fi
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get "${apt_opts[@]}" install -y -qq --no-install-recommends "${missing[@]}"
