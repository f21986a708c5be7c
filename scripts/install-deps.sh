#!/usr/bin/env bash
# Installs the Debian packages the build needs that are missing. Usage: install-deps.sh <group>...
# Groups: native (core and unit tests; zlib only to check the screenshot PNGs), fuzz (libFuzzer with clang), windows (mingw-w64, Wine, Xvfb, fonts: Japanese ones and Wine's own, whose Marlett draws the caption buttons; Python for the screenshots' sample drawing).
set -euo pipefail

packages_for() {
    case "$1" in
        native) echo cmake g++ make googletest libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev ;;
        fuzz) echo clang-14 libclang-rt-14-dev ;;
        windows) echo cmake make googletest g++-mingw-w64-x86-64-posix wine wine64 xvfb fonts-ipafont-gothic fonts-wine python3 ;;
        *) echo "unknown group: $1" >&2; exit 2 ;;
    esac
}

missing=()
for group in "$@"; do
    for pkg in $(packages_for "$group"); do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
