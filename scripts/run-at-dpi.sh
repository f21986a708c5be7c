#!/usr/bin/env bash
# Runs a Windows program in a copy of the build's Wine prefix whose DPI (LogPixels) is raised,
# with ZAPITO_EXPECT_DPI telling the program which DPI it must see.
# Usage: run-at-dpi.sh <build-dir> <dpi> <program> [arguments...]
set -euo pipefail
build=$(realpath "$1")
dpi=$2
shift 2
# shellcheck source=scripts/wine-env.sh
source "$(dirname "$0")/wine-env.sh" "$build"
zapito_start_xvfb
trap zapito_stop_xvfb EXIT
zapito_use_dpi_prefix "$dpi"
ZAPITO_EXPECT_DPI=$dpi bash "$(dirname "$0")/wine-test.sh" "$@"
