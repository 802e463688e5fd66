# The real program driven from outside with xdotool, as a user would drive it.
# Sourced by tests/program/run_program.sh and tools/screenshots.sh, which run
# it under an X server of their own with no window manager. The places on the
# menu bar hold for the program's own menu and font.

# How long wait_for waits, in tenths of a second; a slower host (wine) sets
# more before it waits.
wait_tenths=100
wait_for() {  # condition command...: true once it holds, false after wait_tenths
    for _ in $(seq "$wait_tenths"); do "$@" && return 0; sleep 0.1; done
    return 1
}

main_window() {  # prints the main window's id once it is shown (up to wait_tenths)
    local wid
    for _ in $(seq "$wait_tenths"); do
        wid=$(xdotool search --onlyvisible --name '^Projekt QUELVORN$' 2>/dev/null | head -n1 || true)
        [ -n "$wid" ] && { echo "$wid"; return 0; }
        sleep 0.1
    done
    return 1
}

window_size() {  # window id: prints "width height"
    xdotool getwindowgeometry "$1" | awk '/Geometry/ {split($2, s, "x"); print s[1], s[2]}'
}

# The hit report of 10.1: a message box titled with the program's name, as
# the main window is; of the two it is the one the window system is told is a
# dialog.
report_box_id() {  # prints the box's id; false while none is shown
    local w
    for w in $(xdotool search --onlyvisible --name '^Projekt QUELVORN$' 2>/dev/null); do
        if xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_NET_WM_WINDOW_TYPE_DIALOG'; then
            echo "$w"
            return 0
        fi
    done
    return 1
}
report_box() { report_box_id >/dev/null; }
no_report_box() { ! report_box; }
close_report_box() {  # its OK by keyboard; true once it has gone
    xdotool windowfocus --sync "$(report_box_id)" key Return
    wait_for no_report_box
}

menu_pick() {  # x of a menu bar item: open its pull-down and take its first item
    xdotool mousemove "$1" 9 click 1; sleep 0.8
    xdotool mousemove $(( $1 + 40 )) 32 click 1; sleep 0.8
}
# Where the bar items lie: "Beispiel 10.1  ||", "… 10.2  ||", "… 10.3  ||",
# and "Ende" right of the empty item.
menu_10_1=47 menu_10_2=150 menu_10_3=255 menu_ende=346

close_with_ende() {  # pid: "Ende"; the program's exit status in ende_code, false if it did not end
    xdotool mousemove "$menu_ende" 9 click 1
    wait_exit "$1"
}
wait_exit() {  # pid: its exit status in ende_code once it has ended, false if not within half of wait_tenths
    for _ in $(seq $((wait_tenths / 2))); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$1" 2>/dev/null && return 1
    ende_code=0
    wait "$1" || ende_code=$?
}
