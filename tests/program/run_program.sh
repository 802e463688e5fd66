#!/usr/bin/env bash
# The real binary from outside, as a user would drive it: start, choose each
# example, click and drag on the view, and close with "Ende" (exit code 0).
set -u
program="$1"
. "$(dirname "$0")/drive.sh"
fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null; exit 1; }

"$program" &
pid=$!
wid=$(main_window) || fail "window did not appear"
sleep 1
read -r W H < <(xdotool getwindowgeometry "$wid" | awk '/Geometry/ {split($2, s, "x"); print s[1], s[2]}')
echo "window $wid is ${W}x${H}"
[ "$W" -gt 1000 ] || fail "window not maximised (${W}x${H})"

menu_pick $menu_10_1
# A press with the right button over the background: the hit report comes up.
xdotool mousemove 640 300 click 3
wait_for report_box || fail "no hit report after a press in example 10.1"
close_report_box || fail "the hit report did not close"
menu_pick $menu_10_2
xdotool mousemove 640 500 mousedown 1 mousemove 700 450 mousemove 720 440 mouseup 1; sleep 0.4
menu_pick $menu_10_3
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "program died while in use"

close_with_ende "$pid" || fail "Ende did not close the program"
[ "$ende_code" -eq 0 ] || fail "exit code $ende_code"
echo PASS
