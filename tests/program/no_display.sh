#!/usr/bin/env bash
# Without any display the program says so in one line and exits non-zero.
program="$1"
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1 >/dev/null)
code=$?
echo "exit code $code, stderr: $err"
[ "$code" -ne 0 ] || { echo "FAIL: exit code 0"; exit 1; }
[ "$code" -lt 128 ] || { echo "FAIL: killed by a signal"; exit 1; }
[ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || { echo "FAIL: not one line"; exit 1; }
echo PASS
