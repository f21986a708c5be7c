#!/usr/bin/env bash
# Builds the release zapito.exe and packs it for Windows users: build/windows32/zapito-<version>.zip
# holds a folder zapito-<version> with zapito.exe, readme.txt and, when the build puts one beside
# the exe, the guide folder. The release is the 32-bit build: one exe for 32- and 64-bit Windows
# and for both kinds of Wine prefix (the 64-bit build is for development and its tests). The
# version is the one of project() in CMakeLists.txt. The debugging sections stripped from the exe
# stay beside the zip as zapito-<version>.debug, for crash analysis.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/install-deps.sh windows windows32

cmake --preset windows32 >/dev/null
cmake --build --preset windows32 -j"$(nproc)" --target zapito
out="$root/build/windows32"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/CMakeCache.txt")
[ -n "$version" ] || { echo "no project version in $out/CMakeCache.txt" >&2; exit 1; }
exe_dir="$out/src/win32"
# One exe for every Windows and every Wine prefix: only a 32-bit one starts on 32-bit Windows and
# in a 32-bit prefix.
objdump -f "$exe_dir/zapito.exe" | grep -q 'file format pei-i386' ||
    { echo "$exe_dir/zapito.exe is not a 32-bit (i386) Windows executable" >&2; exit 1; }
name="zapito-$version"

stage="$out/package"
rm -rf "$stage"
mkdir -p "$stage/$name"
cp "$exe_dir/zapito.exe" "$exe_dir/readme.txt" "$stage/$name/"
[ -d "$exe_dir/guide" ] && cp -r "$exe_dir/guide" "$stage/$name/"

zip="$out/$name.zip"
rm -f "$zip"
(cd "$stage" && cmake -E tar cf "$zip" --format=zip "$name")
cp "$exe_dir/zapito.debug" "$out/$name.debug"
rm -rf "$stage"
echo "Package: $zip"
cmake -E tar tf "$zip" | sed 's/^/  /'
