#!/usr/bin/env bash
# The installer as a Windows user meets it, under wine (run by with_wine.sh
# in a fresh prefix): install silently, start the installed program, choose
# 10.1 from the menu by keys, press on the cube and read the hit report's
# text (copied from the box with Ctrl+C, as Windows' message boxes allow),
# choose 10.2, carry control point 9 by keys and read the picked number from
# Edit1 (copied), end with "Ende", uninstall silently, and find nothing of
# the program left in the prefix's program folder or the Start menu. The
# installed files must be those of the zip, which runs where it is unpacked.
# Usage: with_wine.sh PREFIX SCALE installer_test.sh SETUP.EXE ZIP
set -u
setup=$1 zip=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pid=""
fail() {
    echo "FAIL: $*"
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
    exit 1
}
. "$here/../program/drive.sh"
# wine starts and ends programs more slowly than Linux does.
wait_tenths=200
key() { xdotool key --delay 60 "$@"; sleep 0.5; }
# What a copy put on the clipboard: the keys are pressed, and the clipboard
# is read until it holds something other than before (up to 5 s). A copy
# that did nothing reads as the text before it, which no check below takes.
clipboard() { xclip -o -selection clipboard 2>/dev/null; }
copied() {  # keys that copy
    local before
    before=$(clipboard)
    key "$@"
    for _ in $(seq 50); do
        [ "$(clipboard)" != "$before" ] && break
        sleep 0.1
    done
    clipboard
}

programs="$WINEPREFIX/drive_c/Program Files"
folder="$programs/Projekt QUELVORN"
link="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Projekt QUELVORN.lnk"

wine "$setup" /S || fail "the installer ended with status $?"
wineserver -w
[ -f "$folder/quelvorn.exe" ] || fail "nothing installed in $folder"
[ -f "$folder/platforms/qwindows.dll" ] || fail "the platform plugin was not installed"
[ -f "$link" ] || fail "no Start-menu entry"
# The installed folder holds what the zip holds, and the uninstaller.
unzip -Z1 "$zip" | grep -v '/$' | sed 's|^[^/]*/||' | sort >"$work/zip.txt"
(cd "$folder" && find . -type f | sed 's|^\./||' | grep -vx uninstall.exe | sort) >"$work/installed.txt"
[ -s "$work/zip.txt" ] || fail "the zip holds no files"
diff "$work/zip.txt" "$work/installed.txt" >"$work/diff.txt" ||
    fail "the installed files are not the zip's: $(cat "$work/diff.txt")"
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\quelvorn' /v DisplayName \
    2>/dev/null | grep -q 'Projekt QUELVORN' || fail "the uninstaller is not registered"

# From the Start menu's target, as a user would start it.
wine 'C:\Program Files\Projekt QUELVORN\quelvorn.exe' &
pid=$!
wid=$(main_window) || fail "the window did not appear"
maximised() {
    read -r W H < <(window_size "$wid")
    [ "$W" -gt 1000 ]
}
wait_for maximised || fail "the window is not maximised (${W}x${H})"
echo "window $wid is ${W}x${H}"
sleep 2

# 10.1 by keys: Alt takes the menu bar, Down opens the first pull-down,
# Return takes its item.
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
key alt
key Down
key Return
sleep 1
xwd -root -silent | xwdtopnm >"$work/10.1.ppm" 2>/dev/null
read -r cx cy < <(python3 "$here/green_centre.py" "$work/10.1.ppm") ||
    fail "no green cube on the screen after choosing 10.1"
echo "the cube's centre is at ($cx, $cy)"
xdotool mousemove "$cx" "$cy" click 1
# The hit report is a box with the main window's title; which window type
# wine gives it is wine's choice, so it is told from the main window by id.
report() {
    xdotool search --onlyvisible --name '^Projekt QUELVORN$' 2>/dev/null | grep -vx "$wid" | head -n1
}
has_report() { [ -n "$(report)" ]; }
wait_for has_report || fail "a press on the cube opened no hit report"
box=$(report)
xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
sleep 0.3
text=$(copied ctrl+c)
echo "hit report:"
echo "$text"
grep -qE '^Name\(s\): 2 ?\r?$' <<<"$text" || fail "the hit report does not name the cube (2) alone"
key Return
no_report() { [ -z "$(report)" ]; }
wait_for no_report || fail "Return did not close the hit report"

# 10.2 by keys; the keyboard to the view by a click on its empty upper left
# (empty at either scale), control point 9 by Page Down (the first goes to
# point 0), picked and put down with Space, carried with the arrow keys as a
# drag would.
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
key alt
key Right
key Down
key Return
sleep 1
xdotool mousemove --window "$wid" 150 250 click 1
sleep 0.5
for _ in $(seq 10); do key Next; done
key space
key Right Right Right Right Up Up
key space
# Shift+Tab goes back from the view to Edit2, then Edit1.
key shift+Tab
moved=$(copied ctrl+a ctrl+c)
key shift+Tab
picked=$(copied ctrl+a ctrl+c)
echo "Edit1: $picked; Edit2: $moved"
grep -qx ' *TrefferNr = 9' <<<"$picked" || fail "Edit1 reads \"$picked\", not the carried point 9"
# Point 9 starts at (2, 3); carried right and up, both grow. The decimal
# mark is the locale's.
read -r x y < <(sed -nE 's/^x=(-?[0-9]+)[.,]([0-9]{2}) +y=(-?[0-9]+)[.,]([0-9]{2})$/\1.\2 \3.\4/p' <<<"$moved")
[ -n "${y:-}" ] || fail "Edit2 reads \"$moved\", not a position"
awk -v x="$x" -v y="$y" 'BEGIN { exit !(x > 2 && y > 3) }' ||
    fail "point 9 did not go right and up from (2, 3): Edit2 reads \"$moved\""

# "Ende", the last item of the bar: Left from the first goes round to it.
key alt
key Left
key Return
wait_exit "$pid" || fail "Ende did not end the program"
pid=""
[ "$ende_code" -eq 0 ] || fail "the program ended with status $ende_code"

# A file of the user's own in the program folder: the uninstaller removes
# what it installed, and that file stays, with its folder.
echo mine >"$folder/notes.txt"
wine 'C:\Program Files\Projekt QUELVORN\uninstall.exe' /S || fail "the uninstaller ended with status $?"
# The uninstaller copies itself away and runs from there; wait for it.
wineserver -w
left=$(cd "$folder" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./notes.txt " ] || fail "after the uninstall the folder holds: $left"
rm -rf "$folder"
[ ! -e "$link" ] || fail "the uninstaller left the Start-menu entry"
! wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\quelvorn' >/dev/null 2>&1 ||
    fail "the uninstaller left its registry entry"
rm -rf "$work"
echo PASS
