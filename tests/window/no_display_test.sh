#!/usr/bin/env bash
# Starts the program where it cannot start and checks that it fails cleanly, saying what
# failed: exit status 1 (not a signal), no core dump. Where no display can be opened it says
# so in exactly one line; where the platform plugin itself is missing it says that instead.
set -u
program=$1
work=$(mktemp -d)
# The program remembers the task shown last: a run of its own starts from a settings folder of
# its own, so neither the user's settings nor another run's change what it shows.
export XDG_CONFIG_HOME="$work/config"
trap 'rm -rf "$work"' EXIT
cd "$work"
ulimit -c unlimited 2>/dev/null || true

# run PLATFORM: starts the program with no display and that platform plugin.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="$1" XDG_RUNTIME_DIR="$work" \
        "$program" >stdout 2>stderr
    status=$?
    if [ "$status" -ne 1 ] || [ -s stdout ] || ls core* >/dev/null 2>&1; then
        echo "platform '$1': exit $status, stdout or a core dump:"
        cat stderr
        exit 1
    fi
}

for platform in xcb wayland ""; do
    run "$platform"
    if [ "$(wc -l <stderr)" -ne 1 ] || ! grep -q 'cannot open a display' stderr; then
        echo "platform '$platform': not the one line about the display:"
        cat stderr
        exit 1
    fi
    echo "platform '$platform': $(cat stderr)"
done

run nosuchplugin
if grep -q 'cannot open a display' stderr || ! grep -q '"nosuchplugin"' stderr; then
    echo "platform 'nosuchplugin': the missing plugin is not what is reported:"
    cat stderr
    exit 1
fi
echo "platform 'nosuchplugin': $(head -n 1 stderr)"
