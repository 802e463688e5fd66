#!/usr/bin/env bash
# Runs a command in a D-Bus session of its own with the accessibility bus up
# and Qt's accessibility bridge switched on, as a screen reader's presence
# switches it on: Qt then hands its accessibility events on, and a test's
# handler sees them. Ends the bus with the session.
# Usage: with_a11y_bus.sh COMMAND [ARG ...]
set -u
exec dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    launcher=$!
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
    status=$?
    kill "$launcher" 2>/dev/null
    wait "$launcher" 2>/dev/null
    exit "$status"' with_a11y_bus "$@"
