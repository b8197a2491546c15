#!/usr/bin/env bash
# Builds the Debian package, checks its desktop entry, metainfo and dependencies, installs it
# with apt, and starts the installed program under a virtual display to see its window come up.
# Removes the package again at the end. Needs root, or sudo without a password.
# Installing and removing a system package is no business of an ordinary test run: this runs
# in CI (CI=true) or when asked for (ARRAYDEMO_PACKAGE_TEST=1), and is skipped otherwise.
#   package_test.sh BUILD-DIR SOURCE-DIR VERSION ARCHITECTURE
set -euo pipefail
build=$1
source=$2
version=$3
architecture=$4
if [ "${CI:-}" != true ] && [ "${ARRAYDEMO_PACKAGE_TEST:-}" != 1 ]; then
    echo "skipped: installs a system package; set CI=true or ARRAYDEMO_PACKAGE_TEST=1 to run it"
    exit 77
fi
work=$(mktemp -d)
# The program remembers the task shown last: a run of its own starts from a settings folder of
# its own, so neither the user's settings nor another run's change what it shows.
export XDG_CONFIG_HOME="$work/config"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo -n)
app= xvfb=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq arraydemo >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

desktop-file-validate "$source/resources/ru.ege.arraydemo.desktop"
appstreamcli validate --no-net "$source/resources/ru.ege.arraydemo.metainfo.xml"

cpack --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
deb=$work/arraydemo_${version}_${architecture}.deb
[ -f "$deb" ] || { echo "no package $deb; made: $(ls "$work")"; exit 1; }
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ]
[ "$(dpkg-deb -f "$deb" Architecture)" = "$architecture" ]
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6svg6 fonts-wine fonts-liberation2 qt6-translations-l10n libc6; do
    [[ $depends == *"$needed"* ]] || { echo "Depends lacks $needed: $depends"; exit 1; }
done

"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
for file in /usr/bin/arraydemo /usr/share/applications/ru.ege.arraydemo.desktop \
    /usr/share/metainfo/ru.ege.arraydemo.metainfo.xml \
    /usr/share/icons/hicolor/{16x16,24x24,32x32,48x48}/apps/ru.ege.arraydemo.png \
    /usr/share/icons/hicolor/scalable/apps/ru.ege.arraydemo.svg \
    /usr/share/arraydemo/tasks/01-formula.pas /usr/share/arraydemo/tasks/12-bubble-pass.pas; do
    [ -f "$file" ] || { echo "not installed: $file"; exit 1; }
done

display=:$((500 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$display XDG_RUNTIME_DIR=$work /usr/bin/arraydemo 2>"$work/stderr" &
app=$!
if ! DISPLAY=$display timeout 15 xdotool search --sync --onlyvisible --name 'Обработка массивов' >/dev/null; then
    echo "the installed program showed no window"; cat "$work/stderr"; exit 1
fi
kill -0 "$app"
echo "installed arraydemo $version ($architecture) and saw its window"
