#!/usr/bin/env bash
# Runs a 32-bit Windows program in the build's 32-bit Wine prefix (WINEARCH=win32, the kind that
# guides for Jw_cad under Wine set up), made on first use.
# Usage: run-in-win32-prefix.sh <build-dir> <program> [arguments...]
set -euo pipefail
build=$(realpath "$1")
shift
# shellcheck source=scripts/wine-env.sh
source "$(dirname "$0")/wine-env.sh" "$build"
zapito_start_xvfb
trap zapito_stop_xvfb EXIT
zapito_use_win32_prefix
bash "$(dirname "$0")/wine-test.sh" "$@"
