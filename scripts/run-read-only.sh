#!/usr/bin/env bash
# Runs a Windows test program with a folder that Wine sees read-only, as a user sees
# C:\Program Files or a locked share: a read-only bind mount, since root ignores permissions
# and file attributes alike. The program puts the folder's files in through
# ZAPITO_READ_ONLY_SOURCE (writable) and starts zapito from ZAPITO_READ_ONLY_VIEW (the same
# files, read-only); both are Windows paths ending in a backslash. The mount and the folders go
# when the script ends, by an error or a signal too; a run killed outright leaves them for the
# next run, which removes them first.
# Usage: run-read-only.sh <build-dir> <program> [arguments...]
set -euo pipefail
build=$(realpath "$1")
shift
base=$build/read-only-folder

cleanup() {
    if mountpoint -q "$base/view"; then umount "$base/view" || umount -l "$base/view"; fi
    rm -rf --one-file-system "$base"
}

windows_path() { printf 'Z:%s\\' "${1//\//\\}"; }

cleanup
mkdir -p "$base/source" "$base/view"
# shellcheck source=scripts/wine-env.sh
source "$(dirname "$0")/wine-env.sh" "$build"
trap 'zapito_stop_xvfb; cleanup' EXIT
trap 'exit 130' INT TERM HUP
zapito_start_xvfb
mount --bind "$base/source" "$base/view"
mount -o remount,ro,bind "$base/view"
ZAPITO_READ_ONLY_SOURCE=$(windows_path "$base/source") ZAPITO_READ_ONLY_VIEW=$(windows_path "$base/view") \
    bash "$(dirname "$0")/wine-test.sh" "$@"
