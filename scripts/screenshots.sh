#!/usr/bin/env bash
# Makes the pictures of docs/guide: zapito.exe's popup over the Jw_cad stand-in (popup.png),
# the notification-area menu (tray-menu.png), the six pages of the options dialog
# (options-page1.png ... options-page6.png) and the layer-name map (layer-map.png), then the popup
# and the style page again at 150 % display scaling (popup-150.png, options-page3-150.png), taken
# under Wine on a private virtual display when
# there is no display (on a real one it moves the mouse pointer). Everything it starts ends when
# it ends, Ctrl+C included.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/install-deps.sh windows

cmake --preset windows >/dev/null
cmake --build --preset windows -j"$(nproc)" --target zapito Jw_win capture
out="$root/build/windows"
guide="$root/docs/guide"
mkdir -p "$guide"

source scripts/wine-env.sh "$out"
started_pids=()
cleanup() {
    local pid
    for pid in "${started_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${started_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    zapito_stop_xvfb
}
trap cleanup EXIT
trap 'exit 130' INT TERM
zapito_start_xvfb
zapito_prepare_prefix

# A folder of its own, so the settings and logs of this run reach nothing else. It sits in the
# prefix's C: drive where a user might unpack it, so the settings path the dialogs show is one a
# user could have, not this checkout's.
run="$WINEPREFIX/drive_c/Tools/zapito"
rm -rf "$run"
mkdir -p "$run"
cp "$out/src/win32/zapito.exe" "$out/tests/standin/Jw_win.exe" "$run/"
capture() { wine "$out/tests/tools/capture.exe" "$@"; }

# A layer-name file shaped like Jw_cad's own, with names an architect would give. It sits in
# the prefix's C: drive, so the pictures show a path a user could have, not this checkout's.
jww_folder="$WINEPREFIX/drive_c/Jww"
mkdir -p "$jww_folder"
layers="通り芯,壁芯,壁,建具,寸法,文字,設備,家具,外構,補助線,図枠,ハッチング,仕上げ,天井,屋根,下書き"
groups=(1階平面図 2階平面図 立面図 断面図 配置図 詳細図 設備図 構造図 グループ8 グループ9 グループA グループB グループC グループD グループE グループF)
{
    printf '# Jw_cad 環境設定\r\nFILEVER=800\r\n'
    for g in $(seq 0 15); do
        printf 'LAYNAM_%X=%s,%s\r\n' "$g" "${groups[$g]}" "$layers"
    done
} | iconv -f UTF-8 -t CP932 >"$jww_folder/layers.jwf"
layer_file='C:\Jww\layers.jwf'
# The same names in a drawing (.jww, version 600, code page 932), with each group's scale and
# group 0, layer 1 as the write layer: registered as file 2 for the picture of the map.
python3 - "$jww_folder/plan.jww" "$layers" "${groups[@]}" <<'PY'
import struct, sys
path, layers, groups = sys.argv[1], sys.argv[2].split(","), sys.argv[3:]
scales = [100, 100, 100, 50, 200, 20, 100, 100, 1, 1, 1, 1.5, 1, 1, 1, 1]
def text(t):
    b = t.encode("cp932")
    return bytes([len(b)]) + b
fixed = struct.pack("<II", 0, 0)  # paper size, write group
for g in range(16):
    fixed += struct.pack("<IIdI", 3 if g == 0 else 2, 1, scales[g], 0)
    fixed += b"".join(struct.pack("<II", 3 if (g, l) == (0, 1) else 2, 0) for l in range(16))
fixed += bytes(2532 - len(fixed))
names = b"".join(text(layers[l]) for g in range(16) for l in range(16)) + b"".join(text(n) for n in groups)
open(path, "wb").write(b"JwwData." + struct.pack("<I", 600) + text("") + fixed + names + bytes(4))
PY
{
    printf '[JwInfo]\r\njwfLayerNameNum=1\r\njwfLayerName1=%s\r\njwfLayerName2=%s\r\n' "$layer_file" 'C:\Jww\plan.jww'
    printf '[PopupStyle]\r\nFontName=ＭＳ Ｐゴシック\r\nFontSize=12\r\n'
    printf '16FontColor=000000\r\n16BorderColor=000000\r\n16BuckGroundColor=FFFFE1\r\n'
    printf '[PopupAciton]\r\nPopupHiderTime=10000\r\nPopFadeOut=1\r\nPopupFadeOutAnimationTime=1000\r\n'
    printf 'PopupWindowTransparency=90\r\n'
    printf '[PopupPosition]\r\nPosType=0\r\n'
} | iconv -f UTF-8 -t CP932 >"$run/setting.ini"
cp "$run/setting.ini" "$run/setting.ini.start"

# Starts zapito.exe and the stand-in in the current prefix, the stand-in in front.
start_programs() {
    (cd "$run" && exec wine ./zapito.exe >/dev/null 2>&1) &
    started_pids+=($!)
    (cd "$run" && exec wine ./Jw_win.exe --layer 161 --group 161 --current 0 >/dev/null 2>&1) &
    started_pids+=($!)
    sleep 4  # past the title logo's two seconds
    capture front JwStandIn || { echo "the Jw_cad stand-in did not come to the front" >&2; exit 1; }
}

# The popup naming layer 1, with the pointer on its button: $1 the picture's name, $2 x $3 the
# part of the stand-in it shows.
capture_popup() {
    if capture hover-layer 1 && capture wait-popup 5000; then
        sleep 0.5  # let it paint
        capture window JwStandIn "$(winepath -w "$guide/$1")" "$2" "$3" --pointer
        echo "wrote docs/guide/$1"
    else
        echo "the popup did not show; no $1" >&2
        ok=0
    fi
}

ok=1
start_programs
capture_popup popup.png 480 100

if capture tray-menu "$(winepath -w "$guide/tray-menu.png")"; then
    echo "wrote docs/guide/tray-menu.png"
else
    echo "no tray menu picture (Wine shows its own tray window only where no other notification area runs)" >&2
fi

for page in 1 2 3 4 5 6; do
    if capture options-page "$page"; then
        sleep 0.5  # let it paint
        capture window TfmOption "$(winepath -w "$guide/options-page$page.png")"
        echo "wrote docs/guide/options-page$page.png"
    else
        echo "the options dialog did not show page $page" >&2
        ok=0
    fi
done

if capture layer-map 2; then
    sleep 0.5  # let it paint
    capture window TfmLayerMap "$(winepath -w "$guide/layer-map.png")"
    echo "wrote docs/guide/layer-map.png"
else
    echo "the layer-name map did not open" >&2
    ok=0
fi

# The same at 150 %: a prefix whose LogPixels is 144, with the same layer file and settings.
for pid in "${started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
wineserver -k >/dev/null 2>&1 || true
started_pids=()
zapito_use_dpi_prefix 144
mkdir -p "$WINEPREFIX/drive_c/Jww"
cp "$jww_folder/layers.jwf" "$WINEPREFIX/drive_c/Jww/"
cp "$run/setting.ini.start" "$run/setting.ini"
start_programs
capture_popup popup-150.png 720 150
if capture options-page 3; then
    sleep 0.5
    capture window TfmOption "$(winepath -w "$guide/options-page3-150.png")"
    echo "wrote docs/guide/options-page3-150.png"
else
    echo "the options dialog did not show at 150 %" >&2
    ok=0
fi
[ "$ok" -eq 1 ]
