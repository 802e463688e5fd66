#!/usr/bin/env bash
# The program started natively on Wayland (run under tests/with_weston.sh):
# the compositor's picture of the maximised window at start is checked by
# start_picture, every second until it holds or 20 s have gone. On a shell
# with its panel (QUELVORN_WESTON_PANEL) the program starts once the panel is
# on the output, as from a desktop. With QUELVORN_SHOTS set to a folder, the
# last picture is kept there.
# Usage: wayland_start.sh QUELVORN START_PICTURE SCALE
set -u
program=$1
checker=$2
scale=$3
work=$(mktemp -d)
program_pid=""
cleanup() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null
        wait "$program_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# weston-screenshooter writes its picture into the folder it runs in.
shoot() {
    rm -f "$work"/*.png
    (cd "$work" && weston-screenshooter >"$work/shooter.log" 2>&1)
    shot=$(ls "$work"/*.png 2>/dev/null | head -n1)
    [ -n "$shot" ]
}

# weston maximises a window to the output less its panel as the panel is at
# that moment: a window asked for before the panel is up gets the whole
# output, and is then put below the panel, its bottom past the output's edge.
if [ -n "${QUELVORN_WESTON_PANEL:-}" ]; then
    panel=""
    for _ in $(seq 100); do
        if shoot && "$checker" --panel "$shot" "$scale"; then
            panel=up
            break
        fi
        sleep 0.2
    done
    [ -n "$panel" ] || { echo "FAIL: the compositor's panel never showed"; cat "$work/shooter.log"; exit 1; }
fi

"$program" >"$work/program.log" 2>&1 &
program_pid=$!
status=1
for _ in $(seq 20); do
    sleep 1
    kill -0 "$program_pid" 2>/dev/null || { echo "FAIL: the program ended"; cat "$work/program.log"; exit 1; }
    shoot || continue
    if "$checker" "$shot" "$scale" >"$work/check.log" 2>&1; then
        status=0
        break
    fi
done
cat "$work/check.log" 2>/dev/null || cat "$work/shooter.log"
if [ -n "${QUELVORN_SHOTS:-}" ] && [ -n "${shot:-}" ]; then
    cp "$shot" "$QUELVORN_SHOTS/start-scale$scale.png"
fi
[ "$status" -eq 0 ] && echo PASS || { echo "FAIL: the start picture"; cat "$work/program.log"; }
exit "$status"
