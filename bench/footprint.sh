#!/usr/bin/env bash
# What zapito.exe costs under Wine, side by side with a minimal reference poller (every 250 ms:
# the foreground window, its executable's path, the cursor position), both running in the same
# session next to the Jw_cad stand-in and measured over the same windows of time:
#   - CPU in ms per second (utime+stime from /proc/<pid>/stat) of zapito, the reference and the
#     stand-in, with the stand-in in front and the cursor off its toolbars, on a button after the
#     popup has gone, moving over the drawing area far from the bars (a move every 10 ms), moving
#     by a pixel on one button (a move every 10 ms, never another button), moving along the layer
#     toolbar, and with another program in front; each scenario measured ROUNDS
#     times, the scenarios taking turns; zapito's figure beside the reference's and the stand-in's;
#   - resident memory of each;
#   - the source of cursor moves zapito uses in each scenario (the moves there are untold: under
#     Wine 8, whose WinEvent hook hears no cursor moves, zapito takes the low-level mouse hook);
#   - latency from a rest for the three moves a reader makes (onto the next button once the popup
#     has gone, from 200 px below a bar in one jump, along a 200 ms path from the drawing) over
#     MOVES rounds: with each move told as a cursor WinEvent, as Windows tells it, and untold;
#   - latency of one jump from a rest 200 px below a layer button onto it, right after another
#     program was in front for 0.8 s and with the stand-in in front all along, over MOVES rounds;
#   - latency from button to button while the popup is up, over HOPS hops (default 40);
#   - hover-to-visible latency (cursor moved onto a new button at a random moment until the popup
#     is on the screen with its border drawn) over HOVERS hovers: from a rest just below the
#     target's toolbar and from off the toolbars, with no delay; then from below the toolbar
#     with a delay of 400 ms, against its window of 400 to 500 ms;
#   - zapito's resident memory before and after GROWTH_HOVERS more hovers, once warm.
# It measures the released exe, the 32-bit build, with a 32-bit reference beside it (PRESET=windows
# for the 64-bit development build; where the kernel runs no 32-bit programs, that one, saying so).
# Usage: bash bench/footprint.sh   (env: SECONDS_PER_WINDOW=25 ROUNDS=2 MOVES=10 HOVERS=40 GROWTH_HOVERS=1000 PRESET=windows32)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
window=${SECONDS_PER_WINDOW:-25}
rounds=${ROUNDS:-2}
hovers=${HOVERS:-40}
moves=${MOVES:-10}
hops=${HOPS:-40}
growth_hovers=${GROWTH_HOVERS:-1000}

preset=${PRESET:-windows32}
if [ "$preset" = windows32 ] && ! reason=$(bash scripts/kernel-runs-32bit.sh); then
    echo "The 64-bit build is measured instead of the released 32-bit one: $reason"
    preset=windows
fi
bash scripts/install-deps.sh windows windows32 >/dev/null
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j2 --target zapito Jw_win reference_poller footprint_probe >/dev/null
out="$root/build/$preset"
source "$root/bench/wine-session.sh"
bench_session_start "$out" footprint

echo "Machine: $(bench_machine)"
echo "zapito.exe ($(objdump -f "$bench_dir/zapito.exe" | sed -n 's/.*file format //p')) $(stat -c %s "$bench_dir/zapito.exe") bytes; measuring ${window} s per window, $rounds rounds"

bench_start_standin
bench_start zapito "$bench_dir/zapito.exe"
bench_wait_for_zapito
bench_start reference "$bench_dir/reference_poller.exe"
zapito_pid=$(bench_pid zapito.exe)
reference_pid=$(bench_pid reference_poller.exe)
standin_pid=$(bench_pid Jw_win.exe)
echo "Linux processes: zapito $zapito_pid, reference $reference_pid, stand-in $standin_pid"
sleep 4  # past the title logo and the first popup's hide

declare -A cpu_z cpu_r cpu_s wakes source
measure() {  # scenario: CPU ticks of the three and zapito's wake-ups over one window, and its source of cursor moves
    local z0 r0 s0 z1 r1 s1 w0 w1
    w0=$(bench_probe wakes | tr -d '\r')
    z0=$(bench_cpu_ticks "$zapito_pid"); r0=$(bench_cpu_ticks "$reference_pid"); s0=$(bench_cpu_ticks "$standin_pid")
    sleep "$window"
    z1=$(bench_cpu_ticks "$zapito_pid"); r1=$(bench_cpu_ticks "$reference_pid"); s1=$(bench_cpu_ticks "$standin_pid")
    w1=$(bench_probe wakes | tr -d '\r')
    wakes[$1]=$(( ${wakes[$1]:-0} + w1 - w0 ))
    cpu_z[$1]=$(( ${cpu_z[$1]:-0} + z1 - z0 ))
    cpu_r[$1]=$(( ${cpu_r[$1]:-0} + r1 - r0 ))
    cpu_s[$1]=$(( ${cpu_s[$1]:-0} + s1 - s0 ))
    source[$1]=$(bench_probe source | tr -d '\r')
}

for round in $(seq 1 "$rounds"); do
    bench_probe front-standin
    bench_probe cursor away
    sleep 2
    measure rest
    bench_probe cursor layer 5
    sleep 3  # the popup shows and goes (display time 300 ms)
    measure button
    bench_probe_bg drawing $((window + 6))
    sleep 3
    measure drawing
    wait "$bench_bg_pid" || true
    bench_probe_bg tremble $((window + 6))
    sleep 3
    measure tremble
    wait "$bench_bg_pid" || true
    bench_probe_bg sweep $((window + 6))
    sleep 3
    measure sweep
    wait "$bench_bg_pid" || true
    bench_probe cursor away
    bench_probe_bg hold-front $((window + 6))
    sleep 3
    measure other
    wait "$bench_bg_pid" || true
done

hz=$(getconf CLK_TCK)
total_s=$(( window * rounds ))
echo
echo "CPU, ms per second (utime+stime over ${total_s} s per scenario); x ref and x stand-in: zapito's over theirs;"
echo "wakes/s: zapito's user-interface thread woken (timers and cursor messages), per second"
printf '%-46s %8s %9s %9s %7s %10s %7s  %s\n' scenario zapito reference stand-in "x ref" "x stand-in" wakes/s source
for s in rest button drawing tremble sweep other; do
    case $s in
        rest) label="Jw_cad in front, cursor off the toolbars" ;;
        button) label="Jw_cad in front, cursor on a button, popup gone" ;;
        drawing) label="moving in the drawing, a move every 10 ms" ;;
        tremble) label="moving on one button, a move every 10 ms" ;;
        sweep) label="Jw_cad in front, cursor moving along a toolbar" ;;
        other) label="another program in front" ;;
    esac
    awk -v l="$label" -v z="${cpu_z[$s]}" -v r="${cpu_r[$s]}" -v st="${cpu_s[$s]}" -v hz="$hz" -v t="$total_s" \
        -v w="${wakes[$s]}" -v src="${source[$s]}" 'BEGIN {
        zm = z * 1000 / hz / t; rm = r * 1000 / hz / t; sm = st * 1000 / hz / t
        printf "%-46s %8.2f %9.2f %9.2f %7s %10s %7.1f  %s\n", l, zm, rm, sm, (r > 0 ? sprintf("%.2f", z / r) : "n/a"),
            (st > 0 ? sprintf("%.2f", z / st) : "n/a"), w / t, src }'
done

echo
echo "Resident memory, KiB"
zr=$(bench_rss "$zapito_pid"); rr=$(bench_rss "$reference_pid")
printf '%-46s %10s %10s %8s\n' "" zapito reference ratio
awk -v z="$zr" -v r="$rr" 'BEGIN { printf "%-46s %10d %10d %8.2f\n", "VmRSS after the CPU windows", z, r, z / r }'

echo
summary() {  # label, column; of $latencies
    echo "$latencies" | awk -v c="$2" '{ print $c }' | sort -n | awk -v l="$1" '
        { v[NR] = $1; if ($1 < 0) missed++ }
        END {
            n = NR; if (n == 0) { print "no hovers measured"; exit }
            p95 = v[int(0.95 * n + 0.999)]; med = (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
            printf "%-34s n=%d  min=%.1f  median=%.1f  p95=%.1f  max=%.1f  missed=%d\n", l, n, v[1], med, p95, v[n], missed + 0 }'
}
echo
echo "Latency from a rest, delay 0, over $moves of each move, ms (targets: median <= 40, max <= 120;"
echo "the poll alone, which a step from a rest waited for before: median 106, max 248)"
for told in told untold; do
    # Another window in front and back: zapito starts again from its first source.
    bench_probe hold-front 1
    bench_probe front-standin
    bench_probe wander 1500 $told
    echo "moves $told ($( [ $told = told ] && echo "as Windows tells them" || echo "as Wine 8 tells them: not at all")), source $(bench_probe source | tr -d '\r'):"
    moves_out=$(bench_probe moves "$moves" 5 $told | tr -d '\r' || true)
    for kind in next jump path; do
        case $kind in
            next) label="onto the next button, popup gone:" ;;
            jump) label="from 200 px below a bar, one jump:" ;;
            path) label="along a 200 ms path:" ;;
        esac
        latencies=$(echo "$moves_out" | awk -v k="$kind" '$1 == k { print $2 }')
        summary "$label" 1
    done
done

echo
echo "One jump from a rest 200 px below a layer button, over $moves of each, ms (targets after a switch:"
echo "median <= 40, max <= 120; without one: as fast)"
for told in untold told; do
    bench_probe front-standin
    bench_probe wander 1500 $told
    echo "moves $told, source $(bench_probe source | tr -d '\r'):"
    moves_out=$(bench_probe switch-jumps "$moves" 9 $told | tr -d '\r' || true)
    latencies=$(echo "$moves_out" | awk '$1 == "switch" { print $2 }')
    summary "right after 0.8 s of another program:" 1
    latencies=$(echo "$moves_out" | awk '$1 == "still" { print $2 }')
    summary "with no switch before:" 1
done

echo
echo "Between buttons while the popup is up, over $hops hops, ms (targets: median <= 40, max <= 120)"
for told in untold told; do
    bench_probe front-standin
    bench_probe wander 1500 $told
    echo "moves $told, source $(bench_probe source | tr -d '\r'):"
    latencies=$(bench_probe hops "$hops" 13 $told | tr -d '\r' | grep -E '^-?[0-9]' || true)
    summary "to the new name, drawn:" 1
done

echo
bench_probe front-standin
echo "Hover-to-visible latency over $hovers hovers at random moments, delay 0, ms"
echo "from a rest just below the target's toolbar:"
latencies=$(bench_probe latency "$hovers" 7 beside | tr -d '\r' | grep -E '^-?[0-9]' || true)
summary "visible with its border drawn:" 1
summary "(window shown, before drawing)" 2
echo "from off the toolbars:"
latencies=$(bench_probe latency "$hovers" 7 | tr -d '\r' | grep -E '^-?[0-9]' || true)
summary "visible with its border drawn:" 1
summary "(window shown, before drawing)" 2

echo
echo "zapito's resident memory over $growth_hovers hovers once warm (each hover a new name), KiB"
bench_probe hovers 100
before=$(bench_rss "$zapito_pid")
bench_probe hovers "$growth_hovers"
after=$(bench_rss "$zapito_pid")
echo "before=$before after=$after growth=$((after - before))"
bench_probe gui | tr -d '\r'

echo
echo "Hover-to-visible latency with a delay of 400 ms, over $hovers hovers from a rest just below the toolbar, ms"
kill "$zapito_pid"
while kill -0 "$zapito_pid" 2>/dev/null; do sleep 0.2; done
# Off the toolbars: a zapito started over a button shows that button's name once, and a first
# hover onto the same one would then rightly show nothing.
bench_probe cursor away
sed -i 's/^\[PopupAciton\]\r$/&\nPopupDelayTime=400\r/' "$bench_dir/setting.ini"
bench_start zapito "$bench_dir/zapito.exe"
bench_wait_for_zapito
sleep 4
bench_probe front-standin
# A hand reaching Jw_cad first: the restarted zapito finds its source of moves as it would in use.
# The hovers alone (one jump after a rest) never give it two polls in a row with moves unheard.
bench_probe wander 1500
echo "source $(bench_probe source | tr -d '\r'):"
raw=$(bench_probe latency "$hovers" 11 beside | tr -d '\r' || true)
latencies=$(echo "$raw" | grep -E '^-?[0-9]' || true)
summary "visible with its border drawn:" 1
echo "$latencies" | awk '{ n++; if ($1 >= 400 && $1 <= 500) inside++; else outside = outside " #" n " (" $1 ", shown " $2 ")" }
    END { printf "%d of %d between 400 and 500 ms%s\n", inside + 0, n, outside ? "; outside:" outside : "" }'
echo "$raw" | grep -vE '^-?[0-9]' || true
