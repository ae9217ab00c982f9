#!/usr/bin/env bash
# cmake/wine-app-desktop.sh sets both values of a program's desktop, and a failure of reg is
# shown with reg's own words and not run again: only a reg that printed nothing is.
# usage: tests/runner/app_desktop_test.sh
set -euo pipefail
[ $# -eq 0 ] || { echo "usage: $0" >&2; exit 2; }
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*" >&2; failures=$((failures + 1)); }

program=app-desktop-test-$$.exe
if "$root/cmake/wine-app-desktop.sh" "$program" AppDesktopTest 320x200 2>"$work/err"; then
  query() { "$root/cmake/wine-run.sh" reg query "$1" /v "$2" 2>&1 | tr -d '\r'; }
  query "HKCU\\Software\\Wine\\AppDefaults\\$program\\Explorer" Desktop | grep -q 'AppDesktopTest$' ||
    fail "the program's desktop value was not set"
  query "HKCU\\Software\\Wine\\Explorer\\Desktops" AppDesktopTest | grep -q '320x200$' ||
    fail "the desktop's size was not set"
else
  fail "a valid program name failed:"
  cat "$work/err" >&2
fi

# A key name beyond the registry's limit of 255 characters: reg says why and fails.
long=$(printf 'x%.0s' $(seq 300)).exe
if "$root/cmake/wine-app-desktop.sh" "$long" AppDesktopTest 2>"$work/err"; then
  fail "a key name of 300 characters was taken"
else
  grep -q "^reg: " "$work/err" || fail "reg's own message is not shown: $(cat "$work/err")"
  ! grep -q 'running it again' "$work/err" || fail "reg's own failure was run again"
fi
[ "$failures" -eq 0 ] && echo "ok: both values set; reg's failure shown once"
