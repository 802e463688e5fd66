#!/usr/bin/env bash
# Un-maximised, the controls follow the window's outer size; maximised again,
# they are where they were at the start. A window manager tells a window its
# frame in a property (_NET_FRAME_EXTENTS) and may set it after the window's
# new size: openbox drops a maximised window's border and handle (1 + 1 px
# across, 1 + 5 px down) and gives them back on the way out, and Qt delivers
# the resize with the frame it knew before. This script is such a window
# manager, its steps well apart and in the order that shows it: the size,
# then the state, then the frame. The screen is the work area.
set -u
program="$1"
. "$(dirname "$0")/drive.sh"
failures=()
fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null; exit 1; }

set_property() { python3 "$(dirname "$0")/set_property.py" "$@"; }

"$program" &
pid=$!
wid=$(main_window) || fail "window did not appear"
sleep 1
# A window manager that tells windows their frame: Qt reads the frame from
# that property and nothing else. Set while the program is connected: the X
# server forgets everything when its last client leaves.
set_property root _NET_SUPPORTED ATOM _NET_FRAME_EXTENTS || fail "could not play the window manager"
sleep 0.5

# The lowest control of each column, where it lies in the view: "x y" of
# Panel2 (193 x 145, the right column) and of RadioGroup2 (201 x 57, the left).
places() {
    local tree p l
    tree=$(xwininfo -tree -id "$wid")
    p=$(grep -oE ' 193x145\+-?[0-9]+\+-?[0-9]+' <<<"$tree" | head -n1)
    l=$(grep -oE ' 201x57\+-?[0-9]+\+-?[0-9]+' <<<"$tree" | head -n1)
    echo $(sed -E 's/ [0-9]+x[0-9]+\+(-?[0-9]+)\+(-?[0-9]+)/ \1 \2/g' <<<"$p $l")
}
at() { [ "$(places)" = "$1" ]; }
# Both columns hang from the outer bottom edge, the right one also from the
# outer right edge: a window (dw, dh) larger outside than at the start moves
# Panel2 by (dw, dh) and RadioGroup2 by (0, dh).
moved_by() {  # dw dh
    echo "$((px + $1)) $((py + $2)) $lx $((ly + $2))"
}
settled_at() {  # expected what
    if wait_for at "$1" && sleep 0.5 && at "$1"; then
        echo "$2: the controls at $1"
    else
        failures+=("$2: the controls at $(places), not at $1")
    fi
}
state() {  # _NET_WM_STATE's atoms; none for the normal state
    set_property "$wid" _NET_WM_STATE ATOM "$@"
}
frame() {  # left right top bottom
    set_property "$wid" _NET_FRAME_EXTENTS CARDINAL "$@"
}

# The work area, and so the maximised window's outer size at the start.
read -r sw sh < <(xwininfo -root | awk '/^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print w, h}')
start=$(places)
read -r px py lx ly <<<"$start"
[ -n "${ly:-}" ] || fail "the controls are not in the window's tree: '$start'"
echo "start: the controls at $start"

for round in 1 2; do
    # Un-maximised to a size of the user's, then the frame of a normal
    # window: 1002 x 725 outside.
    xdotool windowsize "$wid" 1000 700 windowmove "$wid" 100 80; sleep 0.5
    state; sleep 0.5
    frame 1 1 20 5
    settled_at "$(moved_by $((1002 - sw)) $((725 - sh)))" "un-maximised ($round)"

    # Maximised: the client below the title bar, then the state, then the
    # frame without border and handle.
    xdotool windowsize "$wid" "$sw" $((sh - 19)) windowmove "$wid" 0 19; sleep 0.5
    state _NET_WM_STATE_MAXIMIZED_VERT _NET_WM_STATE_MAXIMIZED_HORZ; sleep 0.5
    frame 0 0 19 0
    settled_at "$start" "maximised again ($round)"
done

kill -0 "$pid" 2>/dev/null || fail "program died"
kill "$pid"
wait "$pid" 2>/dev/null
if [ "${#failures[@]}" -gt 0 ]; then
    printf 'FAIL: %s\n' "${failures[@]}"
    exit 1
fi
echo PASS
