#!/usr/bin/env bash
# Builds zapito.exe and starts it under Wine. When no Jw_cad runs, a stand-in window that
# behaves like Jw_cad's toolbars is started too, so there is something to point at.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/install-deps.sh windows

cmake --preset windows >/dev/null
cmake --build --preset windows -j"$(nproc)" --target zapito Jw_win
out="$root/build/windows"
source scripts/wine-env.sh "$out"
# Wine ignores Ctrl+C, so the script ends what it started itself: on Ctrl+C and on any other
# exit, every program of its own Wine prefix (zapito.exe, the stand-in) and the virtual display.
stop_all() {
    trap - INT TERM
    local xvfb=${ZAPITO_XVFB_PID:-}
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    zapito_stop_xvfb
    if [ -n "$xvfb" ]; then wait "$xvfb" 2>/dev/null || true; fi
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
headless=0
[ -n "${DISPLAY:-}" ] || headless=1
zapito_start_xvfb
zapito_prepare_prefix

exe_dir="$out/src/win32"
if ! pgrep -if 'jw_win\.exe' >/dev/null; then
    echo "Starting the Jw_cad stand-in (Jw_win.exe)"
    (cd "$out/tests/standin" && wine ./Jw_win.exe >/dev/null 2>&1 &)
fi
[ "$headless" -eq 1 ] && echo "No display: running on the virtual display $DISPLAY."
echo "Starting zapito.exe; exit it from its notification-area menu (ざぴとEXEの終了) or press Ctrl+C."
# The program looks for setting.ini in the current folder, so start it from its own folder.
cd "$exe_dir"
# In the background with a wait: a signal ends the wait at once, where a foreground Wine
# would keep the shell from running the trap until it exited by itself.
wine ./zapito.exe &
wait $!
