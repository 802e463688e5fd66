#!/usr/bin/env bash
# The real binary from outside, as a user would drive it: start, choose each
# example, click and drag on the view, and close with "Ende" (exit code 0).
set -u
program="$1"
fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null; exit 1; }

"$program" &
pid=$!
for _ in $(seq 50); do
    wid=$(xdotool search --name '^Projekt QUELVORN$' 2>/dev/null | head -n1)
    [ -n "$wid" ] && break
    sleep 0.2
done
[ -n "${wid:-}" ] || fail "window did not appear"
sleep 1
read -r W H < <(xdotool getwindowgeometry "$wid" | awk '/Geometry/ {split($2, s, "x"); print s[1], s[2]}')
echo "window $wid is ${W}x${H}"
[ "$W" -gt 1000 ] || fail "window not maximised (${W}x${H})"

wait_for() {  # condition command...; up to 10 s
    for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
    return 1
}
report_box() { xdotool search --onlyvisible --name '^quelvorn$' >/dev/null 2>&1; }
no_report_box() { ! report_box; }

# Menu bar items are found by their text width; open each pull-down and take its item.
menu_pick() {  # x of the bar item
    xdotool mousemove "$1" 9 click 1; sleep 0.8
    xdotool mousemove $(( $1 + 40 )) 32 click 1; sleep 0.8
}
menu_pick 47       # Beispiel 10.1
# A press with the right button over the background: the hit report comes up.
xdotool mousemove 640 300 click 3
wait_for report_box || fail "no hit report after a press in example 10.1"
box=$(xdotool search --onlyvisible --name '^quelvorn$' | head -n1)
xdotool windowfocus --sync "$box" key Return
wait_for no_report_box || fail "the hit report did not close"
menu_pick 150      # Beispiel 10.2
xdotool mousemove 640 500 mousedown 1 mousemove 700 450 mousemove 720 440 mouseup 1; sleep 0.4
menu_pick 255      # Beispiel 10.3
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "program died while in use"

# "Ende" lies right of the empty bar item.
xdotool mousemove 346 9 click 1
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "Ende did not close the program"
wait "$pid"
code=$?
[ "$code" -eq 0 ] || fail "exit code $code"
echo PASS
