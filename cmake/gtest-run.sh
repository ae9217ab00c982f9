#!/usr/bin/env bash
# Runs a GoogleTest executable under Wine: all its cases, or those its arguments select. It
# passes only when the program ends with status 0 and reports its cases passed: a program that
# could not run at all (Wine's 64-bit loader given a 32-bit file) also ends with status 0,
# silently, and one that ends before it prints anything would leave no word of why it failed.
# Listing the cases (--gtest_list_tests) runs the program as it is.
# usage: cmake/gtest-run.sh program.exe [arguments...]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 program.exe [arguments...]" >&2; exit 2; }
launcher="$(dirname "${BASH_SOURCE[0]}")/wine-run.sh"
for argument in "${@:2}"; do
  [ "$argument" != --gtest_list_tests ] || exec "$launcher" "$@"
done
log=$(mktemp)
trap 'rm -f "$log"' EXIT

set +e
"$launcher" "$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
  echo "gtest-run: ${1##*/} ended with status $status" >&2
  exit "$status"
fi
if ! grep -Eq '^\[  PASSED  \] [0-9]+ tests?\.' "$log"; then
  echo "gtest-run: ${1##*/} reported no result: it did not run its cases" >&2
  exit 1
fi
