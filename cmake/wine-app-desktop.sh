#!/usr/bin/env bash
# Makes every window of one program live in a Wine virtual desktop of its own.
# usage: cmake/wine-app-desktop.sh program.exe desktop-name [WIDTHxHEIGHT]
# Without a window manager, Wine waits 2 s for each top-level X window that it hides or
# destroys; the windows of a virtual desktop are not X windows, so dialog suites run fast.
# The desktop takes its size when its first window is made, so set this before that.
set -euo pipefail
[ $# -eq 2 ] || [ $# -eq 3 ] || { echo "usage: $0 program.exe desktop-name [WIDTHxHEIGHT]" >&2; exit 2; }
launcher="$(dirname "${BASH_SOURCE[0]}")/wine-run.sh"
"$launcher" reg add "HKCU\\Software\\Wine\\AppDefaults\\$1\\Explorer" /v Desktop /d "$2" /f >/dev/null
"$launcher" reg add "HKCU\\Software\\Wine\\Explorer\\Desktops" /v "$2" /d "${3:-1024x768}" /f >/dev/null
