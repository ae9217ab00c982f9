#!/usr/bin/env bash
# The long form of the reliability suite: the same tests with RELIABILITY_LONG=1, one at a
# time, then their figures and a last line "soak: N passed, M failed".
# usage: scripts/soak.sh [ctest options...]    e.g. scripts/soak.sh -R Region
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

scripts/setup.sh
echo "== build x86_64 (tests)"
scripts/build.sh x86_64

source scripts/session.sh
session_start

log="$root/build/soak.log"
echo "== soak (long form; full output in $log)"
# One test at a time, so each one's figures are measured without the others' load.
ctest_status=0
RELIABILITY_LONG=1 ctest --test-dir build/x86_64 -L reliability -j1 --timeout 3600 -V "$@" \
  >"$log" 2>&1 || ctest_status=$?

grep -E '^ *[0-9]+/[0-9]+ Test +#' "$log" || true
echo "== figures"
sed -n 's/^[0-9]*: figure: //p' "$log"

summary=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n1 || true)
if [ -z "$summary" ]; then
  echo "soak: 0 passed, 0 failed (no test ran; ctest status $ctest_status)"
  exit 1
fi
failed=$(sed -E 's/.*tests passed, ([0-9]+) tests? failed.*/\1/' <<<"$summary")
total=$(sed -E 's/.*failed out of ([0-9]+).*/\1/' <<<"$summary")
echo "soak: $((total - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
