# Sourced by the window's shell tests: a session of their own on a virtual X server, as a
# learner's desktop gives one. The program remembers the task shown last, so a run of its own
# starts from a settings folder of its own: neither the user's settings nor another run's
# change what it shows. Sets `work` (removed at exit, with the server and `$app` if started).
work=$(mktemp -d)
export XDG_CONFIG_HOME="$work/config"
display=:$((100 + RANDOM % 800))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY=$display XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
