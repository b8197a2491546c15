#!/usr/bin/env bash
# A blind pupil's run, heard through the real screen reader: Orca, speaking through
# speech-dispatcher and espeak-ng into ALSA's null device, follows the program on a virtual X
# server with its own D-Bus session and accessibility bus. Keys go in with xdotool; what Orca
# says is read from its debug log (the lines "SPEECH OUTPUT:") and compared with what each step
# must say, for the built-in task, for a task from a file in Python, and for a recursive one:
#  - Tab to Start, Ctrl+R, three presses of Right: each step is spoken with its line and effect,
#    and Start hands the focus to Next, not to the screen;
#  - the keypad's arrows move Orca's flat review and do not step the program;
#  - F2 turns the announcing off and on again;
#  - Esc, or Right to the program's end: "Программа закончена";
#  - a recursive task's calls and returns: each call heard as it is made ("Вызов F(3)") and
#    as it returns ("F(3) закончилась"), in the order the program makes them;
#  - nothing is spoken as "пустое".
# Where Orca is missing it is installed in CI (CI=true); elsewhere the test is skipped.
#   orca_test.sh PROGRAM SOURCE-DIR
set -euo pipefail
program=$1
source=$2

needed=(orca speech-dispatcher Xvfb xdotool dbus-daemon gsettings localedef
    /usr/libexec/at-spi-bus-launcher /usr/lib/speech-dispatcher-modules/sd_espeak-ng)
missing() {
    for tool in "${needed[@]}"; do command -v "$tool" >/dev/null || { echo "$tool"; return; }; done
}
if [ -n "$(missing)" ]; then
    if [ "${CI:-}" != true ]; then
        echo "skipped: $(missing) is not installed (scripts/install-deps test installs it)"
        exit 77
    fi
    "$source/scripts/install-deps" test
    [ -z "$(missing)" ] || { echo "$(missing) is still missing"; exit 1; }
fi
# Orca refuses to start beside another Orca of the same user. (In pipes, grep reads to the end
# of its input: one that stopped early would fail the pipe's writer.)
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    [ "${CI:-}" = true ] || { echo "skipped: another Orca of this user is running"; exit 77; }
    echo "another Orca of this user is running"; exit 1
fi

work=$(mktemp -d)
# The program remembers the task shown last: a run of its own starts from a settings folder of
# its own, so neither the user's settings nor another run's change what it shows.
export XDG_CONFIG_HOME="$work/config"
pids=()
cleanup() {
    for ((j = ${#pids[@]} - 1; j >= 0; j--)); do kill "${pids[j]}" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# A throwaway home, so no setting of the user's is read or changed.
export HOME=$work/home XDG_RUNTIME_DIR=$work/run
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME/orca" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON SESSION_MANAGER

# Orca speaks Russian in a Russian locale; where the system has none, one is made here.
locale_env=(LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 LANGUAGE=ru)
if ! locale -a 2>/dev/null | grep -ix 'ru_RU.utf-\?8' >/dev/null; then
    mkdir -p "$work/locale"
    localedef -i ru_RU -f UTF-8 "$work/locale/ru_RU.UTF-8"
    locale_env+=(LOCPATH="$work/locale")
fi

cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'EOF'
DefaultModule espeak-ng
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
AudioOutputMethod "alsa"
AudioALSADevice "null"
EOF
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
# Orca writes its log in blocks; line by line, it can be read while Orca runs.
cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<'EOF'
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile = open(orca.debug.debugFile.name, "a", buffering=1)
EOF

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid"
pids+=("$(cat "$work/bus.pid")")
DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS
gsettings set org.gnome.desktop.interface toolkit-accessibility true
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
pids+=($!)
env "${locale_env[@]}" speech-dispatcher --run-single --timeout 0 >"$work/speechd.log" 2>&1 &
pids+=($!)

log=$work/orca.log
env "${locale_env[@]}" orca --debug-file="$log" >"$work/orca.out" 2>&1 &
pids+=($!)

# what Orca has said, an utterance a line
spoken() { sed -n "s/^.* - SPEECH OUTPUT: '\(.*\)' *[{[].*$/\1/p" "$log" 2>/dev/null; }
said=0  # utterances heard so far
last_heard=  # the line that the last awaits heard
# awaits WORDS...: waits until Orca says a line that is one of WORDS exactly, after those heard
# so far, and takes it and those before it as heard.
awaits() {
    local patterns=() found
    for words in "$@"; do patterns+=(-e "$words"); done
    for _ in $(seq 150); do
        found=$(spoken | tail -n +$((said + 1)) | grep -n -xF "${patterns[@]}" | head -1 || true)
        if [ -n "$found" ]; then
            said=$((said + ${found%%:*}))
            last_heard=${found#*:}
            return 0
        fi
        sleep 0.1
    done
    echo "Orca did not say: $*"
    echo "it said, the lines already taken as heard first:"
    spoken | tail -n +$((said > 5 ? said - 5 : 1)) | sed 's/^/    /'
    exit 1
}
# press KEY WORDS...: sends the key and awaits each line in turn.
press() {
    local key=$1
    shift
    xdotool key --clearmodifiers "$key"
    for words in "$@"; do awaits "$words"; done
}
# the notifications spoken so far
announced() { spoken | grep -a '^уведомление ' || true; }

for _ in $(seq 150); do [ -n "$(spoken)" ] && break; sleep 0.1; done
[ -n "$(spoken)" ] || { echo "Orca did not start:"; cat "$work/orca.out"; exit 1; }

# opens TITLE SPOKEN-TITLE [TASK]: starts the program, gives the window so titled the focus and
# waits for Orca to say its title; then takes the focus to Start. Each key waits until what it
# acts on is there: the X server's focus on the window, and the window's first focus (the tab
# bar) heard, for Tab moves on from wherever the focus is when it arrives.
app=
opens() {
    [ -z "$app" ] || { kill "$app"; wait "$app" 2>/dev/null || true; }
    env "${locale_env[@]}" "$program" ${3:+"$3"} >"$work/app.log" 2>&1 &
    app=$!
    pids+=("$app")
    local window
    window=$(timeout 15 xdotool search --sync --onlyvisible --name "$1" | sed -n 1p)
    for _ in $(seq 100); do
        xdotool windowfocus "$window" 2>/dev/null || true
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && break
        sleep 0.1
    done
    awaits "$2"
    awaits "Демонстрация список вкладок страницы." "Start нажимаемая кнопка."
    [ "$last_heard" = "Start нажимаемая кнопка." ] || press Tab "Start нажимаемая кнопка."
    said=$(spoken | wc -l)
}

# Steps on to the end, at most $1 steps, each heard before the next is asked for.
step_to_the_end() {
    for _ in $(seq "$1"); do
        count=$(announced | wc -l)
        xdotool key Right
        for _ in $(seq 100); do [ "$(announced | wc -l)" -gt "$count" ] && break; sleep 0.05; done
        [ "$(announced | wc -l)" -gt "$count" ] || { echo "a step was not announced"; exit 1; }
        [ "$(announced | tail -1)" = 'уведомление Программа закончена.' ] && break
    done
    [ "$(announced | tail -1)" = 'уведомление Программа закончена.' ] ||
        { echo "the end of the run was not announced"; exit 1; }
}

# follows TITLE SPOKEN-TITLE TASK START NEXT1 NEXT2 NEXT3: Start and three steps, each heard as
# it must be.
follows() {
    opens "$1" "$2" "$3"
    shift 3
    local before=$said
    press ctrl+r "Next нажимаемая кнопка." "уведомление $1"
    if spoken | tail -n +$((before + 1)) | grep '^Экран' >/dev/null; then
        echo "the focus fell on the screen after Start"; exit 1
    fi
    shift
    for words in "$@"; do press Right "уведомление $words"; done
}

echo "== the built-in task"
follows '^Обработка массивов\. ЕГЭ 2011\. A17-34\.$' 'Обработка массивов. ЕГЭ 2011. A17-34.' '' \
    'Строка 6: for i := 0 to 10 do. Записано i = 0.' \
    'Строка 7: A[i] := i. Записано A[0] = 0, прочитано i = 0.' \
    'Строка 6: for i := 0 to 10 do. Записано i = 1.' \
    'Строка 7: A[i] := i. Записано A[1] = 1, прочитано i = 1.'
# The keypad's arrows are flat review's: the word to the right of the focused Next, back again.
steps=$(announced | wc -l)
press KP_Right Stop
press KP_Right Auto
press KP_Left Stop
press KP_Subtract "Выйти из режима общего осмотра."
[ "$(announced | wc -l)" -eq "$steps" ] || { echo "the keypad stepped the program"; exit 1; }
press Right 'уведомление Строка 6: for i := 0 to 10 do. Записано i = 2.'
# F2 turns announcing off, and a step goes unspoken, and on again.
press F2 'уведомление Шаги не озвучиваются.'
steps=$(announced | wc -l)
xdotool key Right
sleep 1.5
[ "$(announced | wc -l)" -eq "$steps" ] || { echo "a step was spoken with announcing off"; exit 1; }
press F2 'уведомление Шаги озвучиваются.'
press Right 'уведомление Строка 6: for i := 0 to 10 do. Записано i = 3.'
press Escape 'Start нажимаемая кнопка.' 'уведомление Программа закончена.'
announced | sed 's/^/    /'

echo "== a task from a file, in Python: 03-shift-left.py"
heard=$(announced | wc -l)
follows '^03-shift-left\.py — Обработка массивов$' '03-shift-left.py — Обработка массивов.' \
    "$source/resources/tasks/03-shift-left.py" \
    'Строка 1: A = [0] * 10. Записано A[0] = 0, A[1] = 0, A[2] = 0, A[3] = 0, A[4] = 0, A[5] = 0, A[6] = 0, A[7] = 0, A[8] = 0, A[9] = 0.' \
    'Строка 2: for i in range(10):. Записано i = 0.' \
    'Строка 3: A[i] = 10 * i + 1. Записано A[0] = 1, прочитано i = 0.' \
    'Строка 2: for i in range(10):. Записано i = 1.'
step_to_the_end 200
announced | sed -n "$((heard + 1)),$((heard + 4))s/^/    /p"
echo "    ..."
announced | tail -2 | sed 's/^/    /'

echo "== a recursive task: 15-print-recursion.pas, F(4)"
# made N: the calls F(N) makes, itself first, in the order Free Pascal makes them; returned N:
# the same calls in the order they return.
made() { echo "F($1)"; if (($1 > 0)); then made $(($1 - 1)); made $(($1 - 2)); fi; }
returned() { if (($1 > 0)); then returned $(($1 - 1)); returned $(($1 - 2)); fi; echo "F($1)"; }
heard=$(announced | wc -l)
follows '^15-print-recursion\.pas — Обработка массивов$' \
    '15-print-recursion.pas — Обработка массивов.' \
    "$source/resources/tasks/15-print-recursion.pas" \
    'Строка 14: F(4).' \
    'Вызов F(4). Строка 3: procedure F(n: integer).' \
    'Строка 5: if n > 0 then.' \
    'Строка 7: write(n, '"' '"'). На экран: 4.'
step_to_the_end 300
run=$(announced | tail -n +$((heard + 1)))
entered=$(sed -n 's/^уведомление Вызов \(F([-0-9]*)\)\. .*$/\1/p' <<<"$run")
left=$(sed -n 's/^уведомление \(F([-0-9]*)\) закончилась\. .*$/\1/p' <<<"$run")
[ "$entered" = "$(made 4)" ] ||
    { echo "the calls heard are not those F(4) makes:"; echo "$entered"; exit 1; }
[ "$left" = "$(returned 4)" ] ||
    { echo "the returns heard are not those of F(4)'s calls:"; echo "$left"; exit 1; }
echo "    $(wc -l <<<"$entered") calls and $(wc -l <<<"$left") returns heard, in order"
grep -m 2 'Вызов\|закончилась' <<<"$run" | sed 's/^/    /'

if spoken | grep 'пустое' >/dev/null; then
    echo "Orca said \"пустое\""; exit 1
fi
echo "Orca spoke $(spoken | wc -l) lines, $(announced | wc -l) of them announcements"
