#!/usr/bin/env bash
# Runs a command on a headless Wayland compositor of its own (weston, drawing
# with pixman into memory) and waits for the compositor to end before it
# returns. The command finds it through WAYLAND_DISPLAY and XDG_RUNTIME_DIR
# and is told to use Qt's Wayland platform; DISPLAY is taken away, so that
# nothing reaches an X server by mistake.
# Usage: with_weston.sh SCALE COMMAND [ARG ...]
#
# The output is 1280x1024 logical pixels at SCALE (1 or 2): weston counts
# the headless output's size in logical pixels. The compositor
# runs with --debug, so that weston-screenshooter can take its picture. Each
# run has a runtime folder of its own (mode 0700, as libwayland demands) and a
# socket name no other run holds.
set -u
scale=$1
shift
work=$(mktemp -d)
chmod 700 "$work"
weston_pid=""
stop_compositor() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null
        wait "$weston_pid" 2>/dev/null
        weston_pid=""
    fi
    rm -rf "$work"
}
trap 'stop_compositor; exit 143' TERM
trap 'stop_compositor; exit 130' INT
trap stop_compositor EXIT

# weston 10 (Debian 12) knows only --use-pixman; weston 14 (Debian 13) has
# --renderer=pixman and keeps --use-pixman as a deprecated alias with a
# warning. Without either the headless output draws nothing at all.
renderer=--use-pixman
weston --help 2>&1 | grep -q -- '--renderer' && renderer=--renderer=pixman
socket="quelvorn-$$"
# No panel: the desktop shell's panel client starts beside the program, and
# weston 10 gives a window maximised before the panel is up the whole output
# and keeps it so, the window's bottom then lying under the output's edge.
# Without a panel every maximised window has the whole output.
printf '[shell]\npanel-position=none\n' >"$work/weston.ini"
XDG_RUNTIME_DIR="$work" weston --backend=headless-backend.so "$renderer" \
    --width=1280 --height=1024 --scale="$scale" \
    --socket="$socket" --idle-time=0 --debug --config="$work/weston.ini" >"$work/log" 2>&1 &
weston_pid=$!
for _ in $(seq 200); do
    [ -S "$work/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.05
done
if [ ! -S "$work/$socket" ]; then
    echo "with_weston: weston did not start:" >&2
    cat "$work/log" >&2
    exit 1
fi
# The headless compositor has no seat: no keyboard, no pointer. Qt 6.4's
# Wayland text input then dereferences the missing seat on a key release in a
# text field; without an input method module Qt makes none. A real desktop
# has a seat, and the program there runs with Qt's defaults.
env -u DISPLAY XDG_RUNTIME_DIR="$work" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
    QT_IM_MODULE=none "$@"
status=$?
stop_compositor
exit "$status"
