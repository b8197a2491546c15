#!/usr/bin/env bash
# Starts the real program under a virtual X server with each bundled task named on its command
# line and checks that the window opens titled with that task; then with a task at fault, which
# must be reported on standard error with its line while the built-in task stays shown.
set -euo pipefail
program=$1
tasks=$2
. "$(dirname "$0")/virtual_session.sh"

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
