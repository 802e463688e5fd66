#!/usr/bin/env bash
# The pictures the README and the AppStream metadata show (docs/example-10.*.png)
# against what this build shows now: tools/screenshots.sh takes them again,
# under this test's X server, into a folder of its own, and each must equal
# its picture in docs/ pixel for pixel. The same program on the same release
# under Xvfb and llvmpipe draws the same pixels every time, and nothing in the
# pictures depends on the moment (see tools/screenshots.sh), so any pixel that
# differs is a change the user sees: a text, a control, a colour, a place.
#
# Another release draws the same program with other fonts and another Mesa:
# there the test is skipped (exit 77), saying on which release the pictures
# were made.
#
#   check_screenshots.sh BUILD-DIR SOURCE-DIR
set -euo pipefail
build=$1
source=$2

made_on=$(cat "$source/docs/screenshots.release")
here=$(. /etc/os-release && echo "${ID:-unknown} ${VERSION_ID:-unknown}")
if [ "$here" != "$made_on" ]; then
    echo "skipped: the pictures in docs/ were made on $made_on; this is $here, where other" \
        "fonts and another Mesa draw the same program differently"
    exit 77
fi
for tool in xwd xwininfo xdotool pngtopnm pamarith; do
    command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
QUELVORN_SCREENSHOTS_INNER=1 bash "$source/tools/screenshots.sh" "$build" "$work/now" >/dev/null

# How many pixels of two pictures differ, the largest difference in a colour
# channel, and the box round the differing pixels; "size" when the sizes differ.
differences() {
    local a=$work/a.pnm b=$work/b.pnm
    pngtopnm "$1" >"$a"
    pngtopnm "$2" >"$b"
    if [ "$(head -c 64 "$a" | sed -n 2p)" != "$(head -c 64 "$b" | sed -n 2p)" ]; then
        echo size
        return
    fi
    pamarith -difference "$a" "$b" | pnmtoplainpnm | tr -s ' \n' '\n\n' | awk '
        NR == 2 { w = $1 } NR <= 4 { next }
        NF { i = NR - 5; c = $1 + 0; if (c > most) most = c
             if (i % 3 == 0) any = 0
             if (c) any = 1
             if (i % 3 == 2 && any) {
                 n++; p = int(i / 3); x = p % w; y = int(p / w)
                 if (n == 1 || x < x0) x0 = x; if (n == 1 || x > x1) x1 = x
                 if (n == 1 || y < y0) y0 = y; if (n == 1 || y > y1) y1 = y
             } }
        END { if (n) printf "%d pixels, at most %d apart, in %d,%d to %d,%d\n", n, most, x0, y0, x1, y1
              else print "none" }'
}

failed=0
for picture in example-10.1.png example-10.2.png example-10.3.png; do
    result=$(differences "$source/docs/$picture" "$work/now/$picture")
    if [ "$result" = none ]; then
        echo "$picture: as in docs/"
    else
        echo "$picture: differs from docs/ ($result)"
        failed=1
    fi
done
if [ "$failed" -ne 0 ]; then
    echo "what the program shows no longer matches the pictures: look at the change and, if it" \
        "is meant, make them again with tools/screenshots.sh on $made_on"
    # Kept for a look, as the pictures are not left in the build tree otherwise.
    mkdir -p "$build/screenshots-now"
    cp "$work"/now/*.png "$build/screenshots-now/"
    echo "the pictures taken now: $build/screenshots-now/"
fi
exit "$failed"
