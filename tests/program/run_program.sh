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
# The window may be mapped at its first size and maximised a moment later (Qt
# 6.8 does so, and a loaded machine makes the moment long).
maximised() { read -r W H < <(window_size "$wid"); [ "$W" -gt 1000 ]; }
wait_for maximised || fail "window not maximised (${W}x${H})"
echo "window $wid is ${W}x${H}"
sleep 1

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
