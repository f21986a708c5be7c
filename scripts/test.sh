#!/usr/bin/env bash
# Builds and runs every test: native unit tests, the same under AddressSanitizer and UBSan,
# the fuzzers for a bounded time, then the Windows build's unit, Win32 and end-to-end tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/install-deps.sh native fuzz windows

jobs=$(nproc)

echo "== Native unit tests"
cmake --preset native >/dev/null
cmake --build --preset native -j"$jobs"
ctest --preset native

echo "== Native unit tests with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --preset asan

echo "== Fuzzing"
bash fuzz/run_fuzzers.sh "${ZAPITO_FUZZ_SECONDS:-30}"

echo "== Windows build, tests under Wine"
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$jobs"
source scripts/wine-env.sh "$root/build/windows"
trap 'zapito_end_wine_servers; zapito_stop_xvfb' EXIT
zapito_start_xvfb
zapito_prepare_prefix
# Every Wine prefix exists before the first test: making one ends the base prefix's server.
zapito_prepare_dpi_prefixes $(grep -o 'win32_at_dpi_[0-9]*' build/windows/tests/win32/CTestTestfile.cmake |
    sed 's/.*_//' | sort -u)
windows_log=$root/build/windows/ctest-windows.log
rm -f "$ZAPITO_WINE_RETRY_LOG"
windows_status=0
ctest --preset windows --output-log "$windows_log" || windows_status=$?
if [ -s "$ZAPITO_WINE_RETRY_LOG" ]; then
    echo "== Wine failed to start a test program and it was run once more; see $ZAPITO_WINE_RETRY_LOG" >&2
fi
if [ "$windows_status" -ne 0 ]; then
    echo "== The Windows stage failed; its ctest log is $windows_log" >&2
    exit 1
fi
