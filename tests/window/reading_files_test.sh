#!/usr/bin/env bash
# Starts the real program under a virtual X server as a learner's session does. A FIFO named on
# its command line is refused at once with its reason; a program typed into the own-program tab
# and not saved outlives SIGTERM (the desktop's logout): the program exits as its window closes,
# and the next start finds the text in its settings.
set -euo pipefail
program=$1
. "$(dirname "$0")/virtual_session.sh"

# A FIFO no one writes to: opening it for reading would wait for a writer forever.
mkfifo "$work/pipe.pas"
"$program" "$work/pipe.pas" 2>"$work/stderr" &
app=$!
if ! timeout 15 xdotool search --sync --onlyvisible --name '^Задание не открыто$' >/dev/null; then
    echo "no refusal for a FIFO"; cat "$work/stderr"; exit 1
fi
grep -q '^arraydemo: Не удалось открыть файл pipe.pas: это не обычный файл' "$work/stderr" ||
    { echo "the FIFO is not refused with its reason:"; cat "$work/stderr"; exit 1; }
echo "a FIFO: $(cat "$work/stderr")"
kill "$app"; wait "$app" 2>/dev/null || true

"$program" 2>"$work/stderr" &
app=$!
window=$(timeout 15 xdotool search --sync --onlyvisible --name 'Обработка массивов')
xdotool windowfocus --sync "$window"
# The fourth tab, whose editor takes the focus as it opens.
for _ in 1 2 3; do xdotool key --window "$window" ctrl+Tab; done
sleep 0.5
xdotool key --window "$window" ctrl+a
xdotool type --window "$window" --delay 5 '{ typed before the logout }'
sleep 0.2
kill -TERM "$app"
status=0
timeout 15 tail --pid="$app" -f /dev/null || { echo "SIGTERM did not end the program"; exit 1; }
wait "$app" || status=$?
app=
[ "$status" -eq 0 ] || { echo "SIGTERM ended the program with $status"; cat "$work/stderr"; exit 1; }
grep -q 'typed before the logout' "$XDG_CONFIG_HOME/arraydemo/arraydemo.ini" ||
    { echo "the typed text is not kept:"; cat "$XDG_CONFIG_HOME/arraydemo/arraydemo.ini"; exit 1; }
echo "SIGTERM: the program exited with 0 and kept the typed text"
