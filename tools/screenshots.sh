#!/usr/bin/env bash
# Pictures of the three examples for the README and the AppStream metadata,
# taken from the real program under Xvfb, driven with xdotool through
# tests/program/drive.sh like the program test. Writes into OUT-DIR (docs/
# when not given):
#   example-10.1.png  the hit report of a press on the cube
#   example-10.2.png  after a control point of the green curve was dragged
#   example-10.3.png  the feedback listing
# and into docs/screenshots.release the Debian release they were made on.
#
#   tools/screenshots.sh [BUILD-DIR [OUT-DIR]]
#
# Without BUILD-DIR it builds the program in build/ (the release preset).
# The ctest test `screenshots` (tests/program/check_screenshots.sh) runs the
# inner part under its own X server with the test build, into a folder of its
# own, and compares the pictures with those in docs/: nothing here may depend
# on the moment (the scene does not turn, and each picture is taken once what
# it shows has settled).
# The places pressed below hold for the screen size set here; each is checked
# in a picture before it is used, so that a changed layout fails loudly
# instead of making pictures of nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
size=1280x800

if [ -z "${QUELVORN_SCREENSHOTS_INNER:-}" ]; then
    . tools/packages.sh
    install_packages "${BUILD_PACKAGES[@]}" xvfb xauth xdotool x11-utils x11-apps netpbm
    build=${1:-}
    if [ -z "$build" ]; then
        cmake --preset release >/dev/null
        cmake --build --preset release -j"$(nproc)" --target quelvorn
        build=build
    fi
    out=${2:-docs}
    if [ "$out" = docs ]; then
        (. /etc/os-release && echo "${ID:-unknown} ${VERSION_ID:-unknown}") >docs/screenshots.release
    fi
    exec xvfb-run -a -s "-screen 0 ${size}x24 -nolisten tcp -noreset" \
        env QUELVORN_SCREENSHOTS_INNER=1 bash "$0" "$build" "$out"
fi

program="$1/quelvorn"
out=${2:-docs}
[ -x "$program" ] || { echo "no program at $program" >&2; exit 2; }
mkdir -p "$out"
# The places pressed below, and the pictures, are those of this screen size.
screen=$(xwininfo -root | awk '/^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print w "x" h}')
[ "$screen" = "$size" ] || { echo "the screen is $screen, not $size" >&2; exit 2; }
work=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "screenshots: $*" >&2; exit 1; }
. tests/program/drive.sh

grab() {  # file: the whole screen as PNG
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng -compression 9 >"$1"
}
grab_with() {  # window file: the screen with that window's own picture laid over
    # In a picture of the whole screen Xvfb shows a top-level window opened
    # over the running GL view as black, though the window's own picture is
    # right. Without a window manager the box has no frame: a line of grey
    # stands in for one.
    local x y
    read -r x y < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4}
                                            /Absolute upper-left Y/ {y = $4} END {print x, y}')
    xwd -root -silent | xwdtopnm 2>/dev/null >"$work/screen.pnm"
    xwd -id "$1" -silent | xwdtopnm 2>/dev/null >"$work/window.pnm"
    pnmmargin -color '#808080' 1 "$work/window.pnm" >"$work/framed.pnm"
    pnmpaste "$work/framed.pnm" $(( x - 1 )) $(( y - 1 )) "$work/screen.pnm" |
        pnmtopng -compression 9 >"$2"
}
steady() {  # grab-command... file: grabs until two grabs 0.3 s apart agree
    # A picture is taken once what it shows has settled, however long the
    # last frame or the box took on a loaded machine.
    local file=${*: -1}
    "$@"
    for _ in $(seq 40); do
        sleep 0.3
        cp "$file" "$work/previous.png"
        "$@"
        cmp -s "$file" "$work/previous.png" && return 0
    done
    fail "$file did not settle"
}
pixel() {  # file x y: "r g b" of one pixel
    pngtopnm "$1" | pamcut -left "$2" -top "$3" -width 1 -height 1 | pnmtoplainpnm | tail -n1
}
is_colour() {  # file x y test-on-r-g-b, e.g. 'g > 200 && r < 100'
    local r g b
    read -r r g b < <(pixel "$1" "$2" "$3")
    (( $4 ))
}
shows() {  # file x y test: grabs the screen into file; true when the pixel passes
    grab "$1"
    is_colour "$@"
}
# On a loaded machine a pull-down may open later than a fixed pause allows:
# each step waits for what the last one brought. The open pull-down is a
# visible window of the program that was not there before.
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | sort; }
new_window() {  # ids before: prints a visible window not among them
    comm -13 <(echo "$1") <(windows) | head -n1 | grep .
}
gone() { ! xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$1"; }
menu_pick() {  # x of a menu bar item: open its pull-down and take its first item
    local before popup=
    before=$(windows)
    xdotool mousemove "$1" 9 click 1
    for _ in $(seq 100); do popup=$(new_window "$before") && break; sleep 0.1; done
    [ -n "$popup" ] || fail "the pull-down at $1 did not open"
    sleep 0.3
    xdotool mousemove $(( $1 + 40 )) 32 click 1
    wait_for gone "$popup" || fail "the pull-down at $1 did not close"
}

# The numbers the panels show, with the decimal comma of the German texts
# around them.
env -u LC_ALL -u LC_NUMERIC LANG=de_DE.UTF-8 "$program" &
pid=$!
main_window >/dev/null || fail "the window did not appear"
# The first frame's pale yellow.
wait_for shows "$work/start.png" 640 200 'r == 255 && g == 255 && b > 200 && b < 250' ||
    fail "no frame in the view"

# 10.1: a press on the middle of the cube, and the hit report it opens.
menu_pick $menu_10_1
cube_x=640 cube_y=313
wait_for shows "$work/10.1-before.png" $cube_x $cube_y 'g > 200 && r < 100 && b < 100' ||
    fail "no cube at $cube_x,$cube_y (colour $(pixel "$work/10.1-before.png" $cube_x $cube_y))"
xdotool mousemove $cube_x $cube_y click 1
wait_for report_box || fail "no hit report after the press on the cube"
steady grab_with "$(report_box_id)" "$out/example-10.1.png"
close_report_box || fail "the hit report did not close"

# 10.2: the top control point of the middle section, dragged up and right in
# small steps as a hand would.
menu_pick $menu_10_2
from_x=704 from_y=313 to_x=800 to_y=240
wait_for shows "$work/10.2-before.png" $from_x $from_y 'r < 40 && g < 40 && b < 40' ||
    fail "no control point at $from_x,$from_y"
is_colour "$work/10.2-before.png" $to_x $to_y 'r > 200 && g > 200' ||
    fail "$to_x,$to_y is not free to drag to"
xdotool mousemove $from_x $from_y mousedown 1
sleep 0.3
for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $(( from_x + (to_x - from_x) * step / 8 )) $(( from_y + (to_y - from_y) * step / 8 ))
    sleep 0.1
done
xdotool mouseup 1
steady grab "$out/example-10.2.png"
# The green curve's point now lies where the pointer let it go; its twin on
# the red reference curve stays and turns red.
is_colour "$out/example-10.2.png" $to_x $to_y 'r < 40 && g < 40 && b < 40' ||
    fail "the control point did not follow the drag to $to_x,$to_y"

# 10.3: the listing, after a few refreshes.
menu_pick $menu_10_3
wait_for shows "$work/10.3-before.png" 300 200 'r == 255 && g == 255 && b == 255' ||
    fail "no listing box at the top left"
steady grab "$out/example-10.3.png"
is_colour "$out/example-10.3.png" 300 200 'r == 255 && g == 255 && b == 255' ||
    fail "no listing box at the top left"

close_with_ende "$pid" || fail "Ende did not close the program"
pid=
[ "$ende_code" -eq 0 ] || fail "the program ended with $ende_code"
ls -l "$out"/example-10.*.png
