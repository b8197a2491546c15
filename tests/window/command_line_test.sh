#!/usr/bin/env bash
# Starts the real program under a virtual X server with each bundled task named on its command
# line and checks that the window opens titled with that task; then with a task at fault, which
# must be reported on standard error with its line while the built-in task stays shown.
set -euo pipefail
program=$1
tasks=$2
work=$(mktemp -d)
# The program remembers the task shown last: a run of its own starts from a settings folder of
# its own, so neither the user's settings nor another run's change what it shows.
export XDG_CONFIG_HOME="$work/config"
display=:$((100 + RANDOM % 800))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY=$display XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# opens TITLE ARGUMENT: starts the program with the argument and waits for a window so titled.
opens() {
    "$program" "$2" 2>"$work/stderr" &
    app=$!
    if ! timeout 15 xdotool search --sync --onlyvisible --name "$1" >/dev/null; then
        echo "no window titled '$1' for $2"; cat "$work/stderr"; exit 1
    fi
    kill -0 "$app"
}

count=0
for task in "$tasks"/*.pas; do
    name=$(basename "$task")
    opens "^$name — Обработка массивов\$" "$task"
    kill "$app"; wait "$app" 2>/dev/null || true
    count=$((count + 1))
done
echo "$count bundled tasks opened from the command line"

printf '{ Задание: x }\nvar i: integer;\nbegin\n  i := j\nend.\n' >"$work/broken.pas"
opens '^Обработка массивов. ЕГЭ 2011. A17-34.$' "$work/broken.pas"
timeout 15 xdotool search --sync --onlyvisible --name '^Задание не открыто$' >/dev/null
# The line as the listing numbers it: the program's third, after the heading.
grep -q '^arraydemo: broken.pas, строка 3, позиция 8: ' "$work/stderr" ||
    { echo "the fault is not reported with its place:"; cat "$work/stderr"; exit 1; }
echo "a task at fault: $(cat "$work/stderr")"
