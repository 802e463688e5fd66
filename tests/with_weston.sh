#!/usr/bin/env bash
# Runs a command on a Wayland compositor of its own (weston, drawing with
# pixman) and waits for the compositor to end before it returns. The command
# finds it through WAYLAND_DISPLAY and XDG_RUNTIME_DIR and is told to use Qt's
# Wayland platform; DISPLAY is taken away, so that nothing reaches an X server
# by mistake.
# Usage: with_weston.sh SCALE COMMAND [ARG ...]
#        with_weston.sh seat COMMAND [ARG ...]
#
# SCALE (1 or 2): a headless output of 1280x1024 logical pixels at that scale
# (weston counts the headless output's size in logical pixels). It has no
# seat: no keyboard, no pointer, no window ever active.
#
# seat: weston as a window of 1280x1024 on an Xvfb of its own (its X11
# backend), at scale 1. The X server's keyboard and pointer are the
# compositor's seat, so keys sent to that display (xdotool) travel as on a
# desktop: X server, compositor, the Wayland client weston has focused. The
# Xvfb's display is in QUELVORN_SEAT_DISPLAY, and weston's window has X's
# input focus; nothing else of X is in the command's environment.
#
# The compositor runs with --debug, so that weston-screenshooter can take its
# picture. Each run has a runtime folder of its own (mode 0700, as libwayland
# demands) and a socket name no other run holds.
set -u
arguments=("$@")
scale=$1
shift
# The seat's X server is with_xvfb.sh's, which picks a free display number and
# outlives the compositor: this script runs again inside it.
if [ "$scale" = seat ] && [ -z "${QUELVORN_SEAT_XVFB:-}" ]; then
    QUELVORN_SEAT_XVFB=1 exec bash "$(dirname "$0")/with_xvfb.sh" "-screen 0 1280x1024x24 -nolisten tcp" \
        bash "$0" "${arguments[@]}"
fi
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
# weston gives a window maximised before the panel is up the whole output and
# keeps it so, the window's bottom then lying under the output's edge. Without
# a panel every maximised window has the whole output. With
# QUELVORN_WESTON_PANEL set the shell is as it comes, its panel across the
# top; a command that starts a program on it waits for the panel to show, as
# a program started from a desktop finds it up (program/wayland_start.sh).
# No fade at start and none when a window comes up: the compositor's picture
# (weston-screenshooter) shows what the clients painted, not a step of an
# animation.
if [ -n "${QUELVORN_WESTON_PANEL:-}" ]; then
    printf '[shell]\nstartup-animation=none\nanimation=none\n' >"$work/weston.ini"
else
    printf '[shell]\npanel-position=none\nstartup-animation=none\nanimation=none\n' >"$work/weston.ini"
fi

seat_display=""
if [ "$scale" = seat ]; then
    seat_display=$DISPLAY
    # weston's desktop shell fades a closed window out and gives the keyboard
    # to the window below only then: Orca heard the main window again 1.2 s
    # after Return closed the hit report, 0.3 s without the fade (0.3 s on
    # X11). The walk's lags are the program's and Orca's, not an animation's.
    printf 'close-animation=none\n' >>"$work/weston.ini"
    backend=(--backend=x11-backend.so)
    display_env=(DISPLAY="$seat_display")
    scale=1
else
    backend=(--backend=headless-backend.so)
    display_env=(-u DISPLAY)
fi
env "${display_env[@]}" XDG_RUNTIME_DIR="$work" weston "${backend[@]}" "$renderer" \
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

if [ -n "$seat_display" ]; then
    # Keys go to the X window that has the input focus; with no window manager
    # on the Xvfb nothing gives it to weston's window, so this does.
    command -v xdotool >/dev/null || {
        echo "with_weston: xdotool is missing (tools/packages.sh lists the test's packages)" >&2
        exit 1
    }
    focused=""
    for _ in $(seq 100); do
        # weston 10 names its window's class "weston-1", "Weston Compositor".
        window=$( (DISPLAY=$seat_display xdotool search --classname '^weston' ||
            DISPLAY=$seat_display xdotool search --class 'weston') 2>/dev/null | head -n1)
        if [ -n "$window" ] && DISPLAY=$seat_display xdotool windowfocus --sync "$window" 2>/dev/null; then
            focused=$window
            break
        fi
        sleep 0.05
    done
    if [ -z "$focused" ]; then
        echo "with_weston: weston's window on $seat_display could not be given the keyboard" >&2
        cat "$work/log" >&2
        exit 1
    fi
    # A seat has what Qt's Wayland text input needs: the program runs with
    # Qt's defaults, as on a desktop. Qt 6.4 takes weston's text input there
    # (zwp_text_input_v1, with weston-keyboard as the input method), and the
    # spin fields take their keys with it.
    env -u DISPLAY -u QUELVORN_SEAT_XVFB XDG_RUNTIME_DIR="$work" WAYLAND_DISPLAY="$socket" \
        QT_QPA_PLATFORM=wayland QUELVORN_SEAT_DISPLAY="$seat_display" "$@"
    status=$?
else
    # The headless compositor has no seat: no keyboard, no pointer. Qt 6.4's
    # Wayland text input then dereferences the missing seat on a key release
    # in a text field; without an input method module Qt makes none. A real
    # desktop has a seat, and the program there runs with Qt's defaults.
    env -u DISPLAY XDG_RUNTIME_DIR="$work" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
        QT_IM_MODULE=none "$@"
    status=$?
fi
# weston itself can die under a client: weston 14 with pixman once ended by a
# segmentation fault in the middle of a GL run (Qt: "The Wayland connection
# broke"), and not in 31 runs of the same tests after. A crash of the
# compositor is no fault of the program's: the run is made once more, on a
# compositor of its own, and says why.
if [ "$status" -ne 0 ] && ! kill -0 "$weston_pid" 2>/dev/null; then
    wait "$weston_pid"
    weston_status=$?
    weston_pid=""
    if [ "$weston_status" -gt 128 ] && [ -z "${QUELVORN_WESTON_AGAIN:-}" ]; then
        echo "with_weston: weston died by signal $((weston_status - 128)) during the run; the run is made once more" >&2
        tail -n 20 "$work/log" >&2
        stop_compositor
        QUELVORN_WESTON_AGAIN=1 exec bash "$0" "${arguments[@]}"
    fi
fi
stop_compositor
exit "$status"
