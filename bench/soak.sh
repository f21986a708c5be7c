#!/usr/bin/env bash
# A long run of zapito.exe under Wine: for the given time the probe hovers at random over both
# toolbars of the Jw_cad stand-in, brings another window to the front and back, clicks group
# buttons (the group toolbar's caption changes) and restarts the stand-in in other layouts.
# Then it checks that zapito still answers and that the popup still appears, and compares
# zapito's resident memory, GDI and user object counts and handle count with those taken
# once it was warm at the start.
# Usage: bash bench/soak.sh [minutes, default 30]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
minutes=${1:-30}

bash scripts/install-deps.sh windows >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows -j2 --target zapito Jw_win footprint_probe >/dev/null
out="$root/build/windows"
source "$root/bench/wine-session.sh"
bench_session_start "$out" soak

echo "Machine: $(bench_machine)"
bench_start_standin
bench_start zapito "$bench_dir/zapito.exe"
bench_wait_for_zapito
zapito_pid=$(bench_pid zapito.exe)
sleep 4
# Warm: a first round of everything the soak does, so that caches and fonts are in place.
# Into a file, not a pipe: the stand-ins the probe restarts inherit its output and keep a pipe open.
standin_exe='Z:'"${bench_dir//\//\\}"'\Jw_win.exe'
bench_probe soak 60 1 "$standin_exe" >"$bench_dir/warm-up.txt" || true
tr -d '\r' <"$bench_dir/warm-up.txt" | sed 's/^/  warm-up: /'
rss_before=$(bench_rss "$zapito_pid")
gui_before=$(bench_probe gui | tr -d '\r')
echo "after warm-up: rss=${rss_before} KiB $gui_before"

echo "soak for $minutes min"
bench_probe soak $((minutes * 60)) 2 "$standin_exe" >"$bench_dir/soak.txt" && soak_rc=0 || soak_rc=$?
tr -d '\r' <"$bench_dir/soak.txt" | sed 's/^/  /'
rss_after=$(bench_rss "$zapito_pid")
gui_after=$(bench_probe gui | tr -d '\r') && answers=yes || answers=no
echo "after the soak:  rss=${rss_after} KiB $gui_after"
echo "growth: rss $((rss_after - rss_before)) KiB"
[ "$soak_rc" -eq 0 ] && [ "$answers" = yes ] && echo "zapito answers and the popup still appears" ||
    { echo "FAILED: the popup or zapito did not answer at the end"; exit 1; }
