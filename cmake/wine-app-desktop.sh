#!/usr/bin/env bash
# Makes every window of one program live in a Wine virtual desktop of its own.
# usage: cmake/wine-app-desktop.sh program.exe desktop-name [WIDTHxHEIGHT]
# Without a window manager, Wine waits 2 s for each top-level X window that it hides or
# destroys; the windows of a virtual desktop are not X windows, so dialog suites run fast.
# The desktop takes its size when its first window is made, so set this before that.
set -euo pipefail
[ $# -eq 2 ] || [ $# -eq 3 ] || { echo "usage: $0 program.exe desktop-name [WIDTHxHEIGHT]" >&2; exit 2; }
launcher="$(dirname "${BASH_SOURCE[0]}")/wine-run.sh"

# reg_add KEY VALUE DATA: reg always prints a line. One that ends before printing anything was
# ended by Wine during its start (the platform's silent-start, as cmake/gtest-run.sh names it)
# and runs again, twice at most; any other failure shows reg's output and is final.
reg_add() {
  local try output status
  for try in 1 2 3; do
    status=0
    output=$("$launcher" reg add "$1" /v "$2" /d "$3" /f 2>&1) || status=$?
    output=${output//$'\r'/}
    [ -z "$output" ] || break
    [ "$try" -eq 3 ] ||
      echo "wine-app-desktop: reg ended with status $status before printing anything, a failure of the platform (silent-start): running it again" >&2
  done
  [ "$status" -ne 0 ] || [ -z "$output" ] || return 0
  echo "wine-app-desktop: reg add \"$1\" /v \"$2\" failed with status $status; its output:" >&2
  printf '%s\n' "${output:-(nothing)}" >&2
  return 1
}

reg_add "HKCU\\Software\\Wine\\AppDefaults\\$1\\Explorer" Desktop "$2"
reg_add "HKCU\\Software\\Wine\\Explorer\\Desktops" "$2" "${3:-1024x768}"
