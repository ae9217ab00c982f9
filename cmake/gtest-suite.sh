#!/usr/bin/env bash
# Runs every case of a GoogleTest executable in one process under Wine, as one test. It passes
# only when the program ends with status 0 and reports its cases passed: a program that could
# not run at all (Wine's 64-bit loader given a 32-bit file) also ends with status 0, silently.
# usage: cmake/gtest-suite.sh program.exe [arguments...]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 program.exe [arguments...]" >&2; exit 2; }
launcher="$(dirname "${BASH_SOURCE[0]}")/wine-run.sh"
log=$(mktemp)
trap 'rm -f "$log"' EXIT

set +e
"$launcher" "$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
  echo "gtest-suite: ${1##*/} ended with status $status" >&2
  exit "$status"
fi
if ! grep -Eq '^\[  PASSED  \] [0-9]+ tests?\.' "$log"; then
  echo "gtest-suite: ${1##*/} reported no result: it did not run its cases" >&2
  exit 1
fi
