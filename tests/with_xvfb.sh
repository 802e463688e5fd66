#!/usr/bin/env bash
# Runs a command under an X server of its own and waits for the server to end
# before it returns.
# Usage: with_xvfb.sh "XVFB ARGS" COMMAND [ARG ...]
#
# The server chooses its display number itself (-displayfd): it takes the first
# number whose lock file and sockets are both free. xvfb-run -a looks at the
# lock files alone, which a chroot does not share with the host, while X's
# abstract sockets are shared by every process on the machine; fixed numbers
# meet other servers outright.
#
# The server never resets (-noreset). By default an X server resets when its
# last client leaves, and drops a client that connects while it does: its
# connection is accepted and then closed before the setup reply, and the
# client cannot open the display. A test's short clients (xdotool, xprop,
# xwd) leave the server with none again and again, so the program started
# next, or the screen reader, would now and then find no display.
set -u
server_args=$1
shift
work=$(mktemp -d)
xvfb_pid=""
stop_server() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=""
    fi
    rm -rf "$work"
}
trap 'stop_server; exit 143' TERM
trap 'stop_server; exit 130' INT
trap stop_server EXIT

# shellcheck disable=SC2086 # the server's arguments are words
Xvfb -displayfd 3 -noreset $server_args 3>"$work/display" 2>"$work/log" &
xvfb_pid=$!
for _ in $(seq 200); do
    grep -q . "$work/display" 2>/dev/null && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
done
display=$(head -n1 "$work/display" 2>/dev/null)
if [ -z "$display" ]; then
    echo "with_xvfb: Xvfb did not start:" >&2
    cat "$work/log" >&2
    exit 1
fi
DISPLAY=":$display" "$@"
status=$?
stop_server
exit "$status"
