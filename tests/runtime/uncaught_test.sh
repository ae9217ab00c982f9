#!/usr/bin/env bash
# An exception that nobody catches ends a lean program through its own terminate handler: with
# abort's status 3, and without the run time's report ("terminate called after throwing an
# instance of ..."), which would link its name demangler and printf into every program.
# usage: tests/runtime/uncaught_test.sh UNCAUGHT.exe
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 UNCAUGHT.exe" >&2; exit 2; }
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
output=$(mktemp)
trap 'rm -f "$output"' EXIT
status=0
"$root/cmake/wine-run.sh" "$1" >"$output" 2>&1 || status=$?
reported=no
! grep -q 'terminate called' "$output" || reported=yes
if [ "$status" -ne 3 ] || [ "$reported" = yes ]; then
  echo "FAIL: ${1##*/} ended with status $status (abort's is 3), the exception reported:" \
    "$reported; its output:" >&2
  sed 's/^/    /' "$output" >&2
  exit 1
fi
echo "ok: ${1##*/} ended with status 3 and no report of the exception"
