#!/usr/bin/env bash
# Runs a command against wine the way a Windows desktop would run the
# program: on an X server of its own (tests/with_xvfb.sh) with openbox as the
# window manager (without one, wine's windows get pointer positions a few
# pixels off), in a wine prefix where Liberation Sans and Liberation Mono
# stand in for Arial and Courier New (a fresh prefix has neither: the view's
# text and the labels would come out in a serif fallback), at the screen
# scale asked for (wine's LogPixels: 96 a scale of 1, 192 of 2). Mesa's
# llvmpipe draws beneath wine's opengl32.
# Usage: with_wine.sh PREFIX SCALE COMMAND [ARG ...]
# PREFIX is made when it does not exist. Inside COMMAND, WINEPREFIX and
# DISPLAY are set; wine itself is "wine". Every wine process of the prefix is
# ended afterwards, so that the next run starts clean.
set -u
here=$(cd "$(dirname "$0")" && pwd)
if [ "${QUELVORN_IN_XVFB:-}" != 1 ]; then
    QUELVORN_IN_XVFB=1 exec bash "$here/../with_xvfb.sh" "-screen 0 1280x1024x24 -nolisten tcp" \
        bash "$0" "$@"
fi
prefix=$1 scale=$2
shift 2
# No Mono or Gecko to install, and no menu entries written into the host's
# desktop for what is installed in the prefix.
export WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all} WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
# The GL tests compare the view's device pixel ratio with the one asked for.
export QUELVORN_TEST_RATIO=$scale

openbox >/dev/null 2>&1 &
wm=$!
cleanup() {
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    kill "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
}
trap cleanup EXIT
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

if [ ! -f "$prefix/.quelvorn-ready" ]; then
    rm -rf "$prefix"
    mkdir -p "$(dirname "$prefix")"
    wineboot --init >/dev/null 2>&1 || { echo "with_wine: wineboot failed for $prefix" >&2; exit 1; }
    wineserver -w
    dpi=$(awk -v s="$scale" 'BEGIN { printf "%d", 96 * s }')
    regs=$(mktemp --suffix=.reg)
    cat >"$regs" <<REG
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
"Arial"="Liberation Sans"
"Courier New"="Liberation Mono"
"Times New Roman"="Liberation Serif"

[HKEY_CURRENT_USER\\Control Panel\\Desktop]
"LogPixels"=dword:$(printf '%08x' "$dpi")

[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts]
"LogPixels"=dword:$(printf '%08x' "$dpi")

[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
    prefix_set() {
        wine reg query 'HKCU\Software\Wine\Fonts\Replacements' /v Arial 2>/dev/null |
            grep -q 'Liberation Sans' &&
            wine reg query 'HKCU\Control Panel\Desktop' /v LogPixels 2>/dev/null |
            grep -qi "0x$(printf '%x' "$dpi")\b"
    }
    # Once in a while the import right after wineboot does not take: once more.
    for _ in 1 2; do
        wine regedit /S "$(winepath -w "$regs")" >/dev/null 2>&1
        wineserver -w
        prefix_set && break
    done
    rm -f "$regs"
    prefix_set || { echo "with_wine: the prefix's fonts or dpi could not be set" >&2; exit 1; }
    touch "$prefix/.quelvorn-ready"
fi
"$@"
