#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, preset "fuzz") and runs each for a bounded time on a
# copy of its seed corpus in fuzz/corpus/<target>/. Any crash fails the run; the input that
# caused it is kept in <build folder>/crashes/.
# Usage: fuzz/run_fuzzers.sh [seconds per target, default 30]   (ZAPITO_FUZZ_BUILD: build folder)
set -euo pipefail

seconds="${1:-30}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZAPITO_FUZZ_BUILD:-$root/build/fuzz}"

cd "$root"
cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j2 >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/crashes"

failed=()
for seeds in fuzz/corpus/*/; do
    name="$(basename "$seeds")"
    cp -r "$seeds" "$work/$name"
    echo "== fuzz_$name for ${seconds} s"
    if "$build/fuzz/fuzz_$name" "$work/$name" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/crashes/$name-" \
        >"$work/$name.log" 2>&1; then
        grep -E '^stat::number_of_executed_units|^Done' "$work/$name.log" || true
    else
        cat "$work/$name.log"
        failed+=("fuzz_$name")
    fi
done

if ((${#failed[@]})); then
    echo "FAILED: ${failed[*]}"
    exit 1
fi
echo "all fuzz targets ran without a crash"
