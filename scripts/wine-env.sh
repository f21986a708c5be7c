# Sourced by the run and test scripts: a Wine prefix inside the build folder, prepared once,
# and an X display (a private Xvfb when there is none).  Usage: source scripts/wine-env.sh <build-dir>
zapito_build_dir=$(realpath "$1")
export WINEPREFIX="$zapito_build_dir/wineprefix"
export WINEDEBUG=-all
# No Mono or Gecko installers: the program needs neither, and they would ask questions.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Where the test launcher (wine-test.sh) notes each program Wine failed to start.
export ZAPITO_WINE_RETRY_LOG="$zapito_build_dir/wine-test-retries.log"

zapito_start_xvfb() {
    [ -n "${DISPLAY:-}" ] && return 0
    local n
    for n in $(seq 90 140); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
    done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    ZAPITO_XVFB_PID=$!
    export DISPLAY=":$n"
    local i
    for i in $(seq 1 50); do
        [ -e "/tmp/.X11-unix/X$n" ] && return 0
        sleep 0.1
    done
    echo "Xvfb did not start" >&2
    return 1
}

zapito_stop_xvfb() {
    if [ -n "${ZAPITO_XVFB_PID:-}" ]; then
        wineserver -k >/dev/null 2>&1 || true
        kill "$ZAPITO_XVFB_PID" 2>/dev/null || true
        unset ZAPITO_XVFB_PID
    fi
}

# Ends the Wine servers of the build's prefixes, the base and each raised-DPI copy, and with them
# any program still running there: a raised-DPI prefix's server would otherwise outlive the run.
zapito_end_wine_servers() {
    local prefix
    for prefix in "$zapito_build_dir"/wineprefix "$zapito_build_dir"/wineprefix-dpi* "$zapito_build_dir"/wineprefix-win32; do
        if [ -d "$prefix" ]; then WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true; fi
    done
}

zapito_prepare_prefix() {
    if [ ! -f "$WINEPREFIX/.zapito-ready" ]; then zapito_create_prefix; fi
    zapito_add_wine_fonts
    zapito_start_wine
}

# Wine's own Marlett (Debian: fonts-wine), which draws the caption buttons; Wine does not find
# it in its data folder by itself, so it goes where Windows keeps fonts.
zapito_add_wine_fonts() {
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    if [ -f /usr/share/wine/fonts/marlett.ttf ] && [ -d "$fonts" ] && [ ! -f "$fonts/marlett.ttf" ]; then
        cp /usr/share/wine/fonts/marlett.ttf "$fonts/"
    fi
}

# A Wine server that stays between programs, with Wine's own services already running. Each
# test case is a program of its own: without this every one would start them anew, and they
# would keep the test's output pipe open, so ctest would wait seconds for each case to end.
# The server ends 30 s after its last program.
zapito_start_wine() {
    wineserver -p 30 </dev/null >/dev/null 2>&1 || true
    wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

zapito_create_prefix() {
    # Wine's own output is kept beside the prefix, so that a prefix left half made (seen once,
    # with the disk full) says why instead of failing the run without a word.
    local boot_log="$WINEPREFIX.wineboot.log" status=0
    mkdir -p "$WINEPREFIX"
    wineboot -i >"$boot_log" 2>&1 || status=$?
    wineserver -w || true
    if [ "$status" -ne 0 ] || [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "== Making the Wine prefix $WINEPREFIX failed (wineboot exit $status); the end of $boot_log:" >&2
        tail -n 5 "$boot_log" >&2 || true
        return 1
    fi
    # Map the Windows font names to the IPA fonts so Japanese text renders, and keep windows
    # unmanaged: on a bare X server hiding a managed window stalls Wine's UI thread.
    local reg="$WINEPREFIX/zapito-setup.reg"
    printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
        '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
        '"ＭＳ ゴシック"="IPAGothic"' '"ＭＳ Ｐゴシック"="IPAPGothic"' \
        '"MS UI Gothic"="IPAPGothic"' '' \
        '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Managed"="N"' '' |
        iconv -f UTF-8 -t UTF-16 >"$reg"
    wine regedit /S "$reg" >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.zapito-ready"
}

# Makes the raised-DPI prefixes for the DPIs given, then brings the base prefix's server back.
# Making one ends the base prefix's server, which would kill a test running in it: a test run
# makes them all before its first test.
zapito_prepare_dpi_prefixes() {
    local base=$WINEPREFIX dpi
    for dpi in "$@"; do
        zapito_use_dpi_prefix "$dpi"
        export WINEPREFIX=$base
    done
    zapito_start_wine
}

# Switches WINEPREFIX to a copy of the prepared prefix whose DPI (LogPixels) is raised to $1,
# made on first use. Each prefix has a Wine server of its own.
zapito_use_dpi_prefix() {
    local dpi=$1 base=$WINEPREFIX
    if [ ! -f "$base/.zapito-ready" ]; then zapito_create_prefix; fi
    export WINEPREFIX="$zapito_build_dir/wineprefix-dpi$dpi"
    if [ ! -f "$WINEPREFIX/.zapito-ready" ]; then
        # A copy is quicker than a new prefix; the base's server (ours) ends first, so that it
        # has written its registry out.
        WINEPREFIX=$base wineserver -k >/dev/null 2>&1 || true
        WINEPREFIX=$base wineserver -w
        rm -rf "$WINEPREFIX"
        cp -a "$base" "$WINEPREFIX"
        rm -f "$WINEPREFIX/.zapito-ready"
        # Wine 8 takes the DPI from here (winecfg's "Screen resolution" writes the same value).
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
        wineserver -w
        touch "$WINEPREFIX/.zapito-ready"
    fi
    zapito_add_wine_fonts
    zapito_start_wine
}

# Switches WINEPREFIX to a 32-bit prefix (WINEARCH=win32, as guides set up for Jw_cad), made on
# first use. Only 32-bit programs run there.
zapito_use_win32_prefix() {
    export WINEPREFIX="$zapito_build_dir/wineprefix-win32"
    if [ ! -f "$WINEPREFIX/.zapito-ready" ]; then
        rm -rf "$WINEPREFIX"
        WINEARCH=win32 zapito_create_prefix
    fi
    # A Wine without 32-bit support would have made a 64-bit one, where the tests prove nothing.
    if ! grep -qx '#arch=win32' "$WINEPREFIX/system.reg"; then
        echo "$WINEPREFIX is not a 32-bit Wine prefix" >&2
        return 1
    fi
    zapito_add_wine_fonts
    zapito_start_wine
}
