#!/usr/bin/env bash
# Builds and runs every test: native unit tests, the same under AddressSanitizer and UBSan,
# the fuzzers for a bounded time, then the 64-bit Windows build's unit, Win32 and end-to-end tests
# under Wine, then the same for the 32-bit build (the released exe) in a 64-bit prefix (WoW64),
# with a smoke set of it in a 32-bit prefix. That stage needs a kernel that runs 32-bit programs;
# elsewhere it says in one line that it did not run, and why, and checks only the exe's imports.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/install-deps.sh native fuzz windows windows32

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

# The Windows tests of one build ($1: its preset and folder under build/) under Wine, in a 64-bit
# prefix with its raised-DPI copies, keeping its ctest log.
windows_stage() {
    local preset=$1
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j"$jobs"
    (
        source scripts/wine-env.sh "$root/build/$preset"
        trap 'zapito_end_wine_servers; zapito_stop_xvfb' EXIT
        zapito_start_xvfb
        zapito_prepare_prefix
        # Every Wine prefix exists before the first test: making one ends the base prefix's server.
        zapito_prepare_dpi_prefixes $(grep -o 'win32_at_dpi_[0-9]*' "build/$preset/tests/win32/CTestTestfile.cmake" |
            sed 's/.*_//' | sort -u)
        local log=$root/build/$preset/ctest-windows.log
        rm -f "$ZAPITO_WINE_RETRY_LOG"
        local status=0
        ctest --preset "$preset" --output-log "$log" || status=$?
        if [ -s "$ZAPITO_WINE_RETRY_LOG" ]; then
            echo "== Wine failed to start a test program and it was run once more; see $ZAPITO_WINE_RETRY_LOG" >&2
        fi
        if [ "$status" -ne 0 ]; then
            echo "== The Windows stage of $preset failed; its ctest log is $log" >&2
            exit 1
        fi
    )
}

echo "== Windows build (64-bit), tests under Wine"
windows_stage windows

if ! reason=$(bash scripts/kernel-runs-32bit.sh); then
    echo "== The 32-bit Windows build's tests under Wine did not run: $reason; only its import and size checks run"
    cmake --preset windows32 >/dev/null
    cmake --build --preset windows32 -j"$jobs" --target zapito imports_newer_call
    ctest --preset windows32 -R '^(imports_|ReleasedExeWithin512KB)'
    exit 0
fi

# Its tests include the smoke set in a 32-bit prefix (e2e_in_win32_prefix).
echo "== Windows build (32-bit, the released exe), tests under Wine in a 64-bit prefix (WoW64) and a 32-bit one"
windows_stage windows32
