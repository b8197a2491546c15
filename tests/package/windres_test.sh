#!/usr/bin/env bash
# Compiles the Windows resource script with mingw's windres, as a Windows build would link it,
# then reads the compiled resources back to check that the program file would carry version
# 1.0.0.0 (and no other version strings) and the manifest.
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The host's preprocessor stands in for mingw's gcc, which the test does not need.
windres() { x86_64-w64-mingw32-windres --preprocessor=cpp "$@"; }

windres -i "$script" -O coff -o "$work/arraydemo.o"
x86_64-w64-mingw32-objdump -h "$work/arraydemo.o" | grep -q '\.rsrc'
windres -i "$script" -O res -o "$work/arraydemo.res"
x86_64-w64-mingw32-windres -J res -i "$work/arraydemo.res" -O rc -o "$work/back.rc"

fail() { echo "$1"; cat "$work/back.rc"; exit 1; }
for expected in 'FILEVERSION 1, 0, 0, 0' 'PRODUCTVERSION 1, 0, 0, 0' \
    'VALUE "FileVersion", "1.0.0.0"' 'VALUE "ProductVersion", "1.0.0.0"' \
    'name=""Microsoft.Windows.Common-Controls"" version=""6.0.0.0""' \
    'requestedExecutionLevel level=""asInvoker""' '1 24 /* RT_MANIFEST */'; do
    grep -qF "$expected" "$work/back.rc" || fail "missing: $expected"
done
strings=$(grep -c 'VALUE "' "$work/back.rc")
[ "$strings" -eq 3 ] || fail "expected the two version strings and the translation, found $strings"
echo "resources compile: version 1.0.0.0, manifest with common controls 6 and asInvoker"
