#!/usr/bin/env bash
# Without a display to open the program says so in one line and exits
# non-zero, not killed by a signal: with no display named at all, and with a
# display named that no server answers.
program="$1"
check() {  # what, then the environment changes
    local what=$1
    shift
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" 2>&1 >/dev/null)
    code=$?
    echo "$what: exit code $code, stderr: $err"
    [ "$code" -ne 0 ] || { echo "FAIL: exit code 0"; exit 1; }
    [ "$code" -lt 128 ] || { echo "FAIL: killed by a signal"; exit 1; }
    [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || { echo "FAIL: not one line"; exit 1; }
}
# A display number no server holds now: neither a socket in /tmp/.X11-unix
# nor an abstract one (those are shared with every chroot on the machine).
free_display() {
    local n
    for n in $(seq 200 999); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null && continue
        echo "$n"
        return 0
    done
    return 1
}
check "no display"
check "no server" DISPLAY=":$(free_display)"
echo PASS
