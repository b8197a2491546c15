#!/usr/bin/env bash
# Starts the program where no display can be opened and checks that it fails cleanly: exit
# status 1 (not a signal), exactly one line on standard error, no core dump.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
ulimit -c unlimited 2>/dev/null || true

for platform in xcb wayland ""; do
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="$platform" XDG_RUNTIME_DIR="$work" \
        "$program" >stdout 2>stderr
    status=$?
    lines=$(wc -l <stderr)
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || [ -s stdout ] || ls core* >/dev/null 2>&1; then
        echo "platform '$platform': exit $status, $lines lines on stderr:"
        cat stderr
        exit 1
    fi
    echo "platform '$platform': $(cat stderr)"
done
