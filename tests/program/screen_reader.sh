#!/usr/bin/env bash
# The program as a blind student meets it: the screen reader Orca, Debian's
# own, runs against the real binary and the lessons are walked by keys from
# outside; what Orca hands to speech is taken from its debug log and checked
# step by step (tests/program/screen_reader_walk.py holds the steps).
# Usage: with_xvfb.sh "XVFB ARGS" screen_reader.sh PROGRAM
#        with_weston.sh seat screen_reader.sh PROGRAM
#
# Everything runs on the X display with_xvfb.sh gives, or natively on the
# Wayland compositor with a seat that with_weston.sh gives (the keys then go
# to the seat's X display, QUELVORN_SEAT_DISPLAY), and in a D-Bus session of
# the test's own: the accessibility bus, on X11 openbox (Orca follows the
# active window, which wants a window manager; on Wayland weston is one), Orca
# and the program. Settings, caches and sockets live in a temporary folder, so
# neither a desktop's Orca and speech nor another run of this test on the
# machine meets this one.
set -u
program=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)

orca=$(command -v orca) || { echo "SKIP: Orca is not installed (Debian's orca package)"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
tools=(dbus-run-session xdotool)
[ -n "${QUELVORN_SEAT_DISPLAY:-}" ] || tools+=(openbox)
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/packages.sh lists the test's packages)"
done
bus_launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && { bus_launcher=$candidate; break; }
done
[ -n "$bus_launcher" ] || fail "at-spi-bus-launcher is missing (package at-spi2-core)"
# The walk runs under the interpreter Orca itself is made for: that one has
# pyatspi, whatever python3 comes first on the PATH.
python=$(sed -n '1s/^#! *//p' "$orca" | awk '{print $1}')
[ -x "$python" ] || fail "Orca's launcher names no interpreter that is there: $(head -n1 "$orca")"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run" "$work/config" "$work/data" "$work/cache"
chmod 700 "$work/run"

# A copy of Orca's launcher with two changes, each checked:
# - Its debug log is opened block-buffered: an utterance would reach the file
#   only kilobytes later. Line-buffered, each line is there once written.
# - It refuses to start beside any other Orca of the same user, by process
#   name across the machine, and the other runs of this test, or a developer's
#   own Orca, are that. Each run here has its own bus and display, so they
#   cannot meet.
launcher=$work/orca
sed -e "s/open(args\.debug_file, *\(['\"]\)w\1)/open(args.debug_file, 'w', buffering=1)/" \
    -e 's/^\( *\)if otherOrcas():/\1if False:  # each run has a bus and display of its own/' \
    "$orca" >"$launcher"
chmod +x "$launcher"
grep -q "open(args.debug_file, 'w', buffering=1)" "$launcher" ||
    fail "Orca's launcher ($orca) no longer opens its debug file as expected; the copy would log block-buffered"
grep -q 'if False:  # each run' "$launcher" ||
    fail "Orca's launcher ($orca) no longer checks for other Orcas as expected; the copy would refuse to start beside one"

# The compositor's socket lies in the runtime folder with_weston.sh made;
# named by its whole path it is found from the folder of this run.
if [ -n "${WAYLAND_DISPLAY:-}" ] && [ "${WAYLAND_DISPLAY#/}" = "$WAYLAND_DISPLAY" ]; then
    export WAYLAND_DISPLAY=${XDG_RUNTIME_DIR:?}/$WAYLAND_DISPLAY
fi
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data \
    XDG_CACHE_HOME=$work/cache HOME=$work
# No speech synthesiser: Orca logs each utterance before it hands it to a
# speech server, and with none it goes on logging. The address leads nowhere
# and the command that would start Speech Dispatcher refuses, so no server of
# a desktop is reached and none is started that would outlive the test.
export SPEECHD_ADDRESS=unix_socket:$work/run/no-speech-dispatcher SPEECHD_CMD=/bin/false
# The German desktop the lessons are written for; neither Qt nor Orca needs a
# generated glibc locale for it (both read the variables themselves).
export LANG=de_DE.UTF-8 LANGUAGE=de
unset LC_ALL LC_MESSAGES LC_NUMERIC SESSION_MANAGER
# Qt's bridge to the accessibility bus, on without a desktop that asks for it.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1

dbus-run-session -- "$python" "$here/screen_reader_walk.py" \
    --program "$program" --orca "$launcher" --bus-launcher "$bus_launcher" --work "$work"
status=$?
# Orca's whole log tells why a step heard nothing: kept beside the test.
kept=screen_reader.orca.log
[ -n "${QUELVORN_SEAT_DISPLAY:-}" ] && kept=screen_reader_wayland.orca.log
if [ "$status" -ne 0 ] && [ -f "$work/orca.log" ]; then
    cp "$work/orca.log" "$kept" && echo "Orca's log: $PWD/$kept"
fi
exit "$status"
