#!/usr/bin/env bash
# Installs the Debian packages the build needs that are missing. Usage: install-deps.sh <group>...
# Groups: native (core and unit tests; zlib only to check the screenshot PNGs), fuzz (libFuzzer with clang), windows (mingw-w64, Wine, Xvfb, fonts: Japanese ones and Wine's own, whose Marlett draws the caption buttons; Python for the screenshots' sample drawing),
# windows32 (the 32-bit mingw-w64 that builds the released exe, and 32-bit Wine to run it:
# wine32 from Debian's i386 architecture, only where the kernel runs 32-bit programs).
set -euo pipefail
scripts=$(dirname "$0")

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

packages_for() {
    case "$1" in
        native) echo cmake g++ make googletest libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev ;;
        fuzz) echo clang-14 libclang-rt-14-dev ;;
        windows) echo cmake make googletest g++-mingw-w64-x86-64-posix wine wine64 xvfb fonts-ipafont-gothic fonts-wine python3 ;;
        windows32)
            echo g++-mingw-w64-i686-posix
            if wine32_possible; then echo wine32:i386; fi ;;
        *) echo "unknown group: $1" >&2; exit 2 ;;
    esac
}

# wine32 only where the kernel runs 32-bit programs: elsewhere it breaks `wine` itself. The
# check needs binutils, which a fresh machine may lack.
wine32_possible() {
    if ! command -v as >/dev/null || ! command -v ld >/dev/null; then
        "${sudo_cmd[@]}" apt-get update -q >&2
        "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends binutils </dev/null >&2
    fi
    local reason
    if reason=$(bash "$scripts/kernel-runs-32bit.sh"); then return 0; fi
    echo "32-bit Wine (wine32) left out: $reason" >&2
    return 1
}

missing=()
for group in "$@"; do
    for pkg in $(packages_for "$group"); do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [[ " ${missing[*]} " == *:i386\ * ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo_cmd[@]}" dpkg --add-architecture i386
fi
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
