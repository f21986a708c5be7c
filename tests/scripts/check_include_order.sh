#!/usr/bin/env bash
# Fails when a source file includes a header from a folder above its own, so the folders' order
# stays one-way: core and text at the bottom; settings and layers; tracking, popup, map and app;
# options, which uses app; win32 on top. Usage: check_include_order.sh <src-dir>
set -euo pipefail
src=${1:?usage: check_include_order.sh <src-dir>}
[ -d "$src" ] || { echo "$src: no such folder" >&2; exit 2; }

level_of() {
    case "$1" in
        core | text) echo 0 ;;
        settings | layers) echo 1 ;;
        tracking | popup | map | app) echo 2 ;;
        options) echo 3 ;;
        win32) echo 4 ;;
        *) echo "" ;;
    esac
}

faults=0
files=0
while IFS= read -r file; do
    files=$((files + 1))
    room=${file#"$src"/}
    room=${room%%/*}
    own=$(level_of "$room")
    if [ -z "$own" ]; then
        echo "$file: folder $room has no place in the order" >&2
        faults=$((faults + 1))
        continue
    fi
    while IFS= read -r line; do
        number=${line%%:*}
        header=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' <<<"${line#*:}")
        [ -n "$header" ] && [[ $header == */* ]] || continue
        if [[ $header == ../* || $header == */../* ]]; then
            # A path that climbs out of src/ would hide which folder it reaches.
            echo "$file:$number: $header climbs folders; name it from src/" >&2
            faults=$((faults + 1))
            continue
        fi
        target=${header%%/*}
        theirs=$(level_of "$target")
        [ -n "$theirs" ] || continue # a sub-folder of the same room, such as "shell/tray_icon.h"
        if [ "$theirs" -gt "$own" ]; then
            echo "$file:$number: $room includes $header from $target, above it" >&2
            faults=$((faults + 1))
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) | sort)

# A wrong folder would otherwise pass for a clean one.
if [ "$files" -eq 0 ]; then
    echo "$src: no source files to check" >&2
    exit 2
fi
if [ "$faults" -gt 0 ]; then
    echo "$faults include(s) point up the folder order" >&2
    exit 1
fi
echo "$files files: includes point down the folder order"
