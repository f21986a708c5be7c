# Sourced by bench/footprint.sh and bench/soak.sh: a Wine session of their own (own prefix, own
# Xvfb when there is no display, so that no test or other run shares its windows), a folder with
# copies of the programs and a setting.ini, and the /proc readings both scripts take.
# Usage: source bench/wine-session.sh; bench_session_start <windows-build-dir> <name>

bench_session_start() {
    local out=$1 name=$2
    source "$root/scripts/wine-env.sh" "$out"
    # A prefix per script: one wineserver serves a prefix, and two sessions sharing it would see
    # and drive each other's windows.
    export WINEPREFIX="$out/bench/wineprefix-$name"
    bench_dir="$out/bench/run-$name"
    rm -rf "$bench_dir"
    mkdir -p "$bench_dir"
    cp "$out/src/win32/zapito.exe" "$out/src/win32/readme.txt" "$out/tests/standin/Jw_win.exe" \
        "$out/bench/reference_poller.exe" "$out/bench/footprint_probe.exe" "$bench_dir/"
    # A short display time so that hovers follow each other quickly; the probe looks for the
    # blue border to tell that the popup is drawn.
    printf '%s\r\n' '[PopupStyle]' '16BorderColor=0000FF' '16BuckGroundColor=FFFFE1' \
        '[PopupAciton]' 'PopupHiderTime=300' 'PopFadeOut=0' '[PopupPosition]' 'PosType=0' >"$bench_dir/setting.ini"
    trap bench_session_end EXIT
    zapito_start_xvfb
    zapito_prepare_prefix
}

bench_session_end() {
    wineserver -k >/dev/null 2>&1 || true
    zapito_stop_xvfb
}

bench_machine() {
    local cpu cores mem
    cpu=$(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)
    cores=$(nproc)
    mem=$(awk '/MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)
    echo "$cpu, $cores cores, $mem RAM, $(uname -sr), $(wine --version 2>/dev/null), load $(cut -d' ' -f1-3 /proc/loadavg)"
}

# Starts a program of the bench folder from that folder, in the background.
bench_start() {
    (cd "$bench_dir" && exec wine "./$(basename "$2")" >/dev/null 2>&1) &
    local i
    for i in $(seq 1 100); do
        [ -n "$(bench_pid "$(basename "$2")")" ] && return 0
        sleep 0.2
    done
    echo "$1 did not start" >&2
    return 1
}

bench_start_standin() {
    bench_start stand-in "$bench_dir/Jw_win.exe"
    sleep 3
}

# Until zapito's main window answers; start-up is slow on a loaded machine.
bench_wait_for_zapito() {
    local i
    for i in $(seq 1 60); do
        bench_probe gui >/dev/null 2>&1 && return 0
        sleep 0.5
    done
    echo "zapito.exe does not answer" >&2
    return 1
}

# The Linux process that runs the Windows program, in this session's prefix only.
bench_pid() {
    local pid
    for pid in $(pgrep -f -- "$1" || true); do
        # A process may end between pgrep and the reads: its files are gone then.
        if { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" &&
            { tr '\0' ' ' <"/proc/$pid/cmdline"; } 2>/dev/null | grep -q -- "$1"; then
            case "$({ tr '\0' ' ' <"/proc/$pid/cmdline"; } 2>/dev/null)" in
                *wine-preloader*|*wine64-preloader*|*'\'*|*./*) echo "$pid"; return 0 ;;
            esac
        fi
    done
}

bench_probe() { (cd "$bench_dir" && wine ./footprint_probe.exe "$@" 2>/dev/null); }
bench_probe_bg() {
    (cd "$bench_dir" && exec wine ./footprint_probe.exe "$@" >/dev/null 2>&1) &
    bench_bg_pid=$!
}

# utime + stime of all the process's threads, in clock ticks.
bench_cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

bench_rss() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status"; }
