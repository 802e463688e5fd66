#!/usr/bin/env bash
# The window worked by keyboard alone, keys from outside as the window system
# delivers them, with no window manager: the example is chosen and "Ende"
# taken from the menu bar with Alt, arrows and Return; a key over the view
# counts only once the view has the keyboard; Shift+Tab from the first control
# gives it; arrows and Space open the hit report (what it says is checked by
# the GL tests: no box lets its text be read from outside here); Return closes
# it, the keyboard is back on the view without a click, and a held Return
# opens the report once, not again and again. F1 shows and hides the
# explanation panel, and "Ende" ends the program with it shown.
set -u
program="$1"
. "$(dirname "$0")/drive.sh"
fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null; exit 1; }

key_into() {  # keys...: to whichever window has the keyboard
    xdotool key --delay 40 "$@"; sleep 0.4
}

"$program" &
pid=$!
wid=$(main_window) || fail "window did not appear"
maximised() { read -r W H < <(window_size "$wid"); [ "$W" -gt 1000 ]; }
wait_for maximised || fail "window not maximised (${W}x${H})"
sleep 1
# The example too is chosen by keyboard: Alt takes the menu bar, Down opens
# the first pull-down, Return takes its item.
xdotool windowfocus --sync "$wid"; sleep 0.3
key_into alt
key_into Down
key_into Return
# The pointer rests over an empty part of the view, where X delivers the keys
# whichever control has the keyboard.
xdotool mousemove 1000 600; sleep 0.3
xdotool windowfocus --sync "$wid"; sleep 0.3
key_into Return space
no_report_box || fail "a key over the view acted without the view having the keyboard"

# The window opens with the keyboard on the first control; Shift+Tab goes
# round to the view, last in the chain.
key_into shift+Tab
# The view's centre is (640, 500) of the 1280 x 1000 view, the sphere's
# (512, 404): 16 steps left, 12 up, 8 pixels each.
key_into $(printf 'Left %.0s' $(seq 16)) $(printf 'Up %.0s' $(seq 12))
key_into space
wait_for report_box || fail "Space on the sphere opened no hit report (or Alt, Down, Return did not choose 10.1)"
close_report_box || fail "Return did not close the report"
sleep 0.5
no_report_box || fail "the Return that closed the report opened it again"

# The keyboard is back on the view: Enter opens the report again, with no
# click or Tab in between.
xdotool key Return
wait_for report_box || fail "the view did not get the keyboard back after the report"
close_report_box || fail "the report did not close"
sleep 0.5
# A held Return: one report, however long it repeats. The repeats close the
# report (it takes Return); after that they must not open it again.
xdotool keydown Return
opened=0 shown=0
end=$(( $(date +%s%N) + 1500000000 ))
while [ "$(date +%s%N)" -lt "$end" ]; do
    if report_box; then
        [ "$shown" -eq 1 ] || opened=$((opened + 1))
        shown=1
    else
        shown=0
    fi
    sleep 0.02
done
xdotool keyup Return; sleep 0.5
while report_box; do close_report_box || fail "the report did not close"; sleep 0.3; done
[ "$opened" -eq 1 ] || fail "a held Return opened the report $opened times"
kill -0 "$pid" 2>/dev/null || fail "program died while in use"

# F1 shows the explanation, a panel docked on the window's right edge, and
# hides it again; "Ende" below ends the program with it shown. Seen from
# outside: the panel (its white, and the text on it, which may fill its
# width) where the view's pale yellow was, along a short row half way down
# the right edge, clear of the controls there (the window, maximised with no
# window manager, starts at the screen's corner).
read -r W H < <(window_size "$wid")
pale_in_row() {  # x y length on the screen: prints how many pixels are the view's
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmdepth 255 |
        pnmcut -left "$1" -top "$2" -width "$3" -height 1 | pnmtoplainpnm |
        tail -n +4 | tr -s ' \n' '\n\n' | grep -v '^$' | paste - - - |
        awk '$1 >= 250 && $2 >= 250 && $3 >= 222 && $3 <= 238' | wc -l
}
explanation() { [ "$(pale_in_row $((W - 100)) $((H / 2)) 40)" -le 5 ]; }
no_explanation() { [ "$(pale_in_row $((W - 100)) $((H / 2)) 40)" -ge 30 ]; }
no_explanation || fail "the explanation was shown before F1"
key_into F1
wait_for explanation || fail "F1 showed no explanation"
xdotool windowfocus --sync "$wid"; sleep 0.3
# The panel has the keyboard: F1 there hides it.
key_into F1
wait_for no_explanation || fail "F1 did not hide the explanation"
key_into F1
wait_for explanation || fail "F1 did not show the explanation again"
xdotool windowfocus --sync "$wid"; sleep 0.3

# "Ende", the last item of the bar, by keyboard as well: Left from the first
# goes round to it.
key_into alt
key_into Left
key_into Return
wait_exit "$pid" || fail "Ende by keyboard did not close the program"
[ "$ende_code" -eq 0 ] || fail "exit code $ende_code"
echo PASS
