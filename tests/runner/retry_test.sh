#!/usr/bin/env bash
# cmake/gtest-run.sh runs a suite again only when the platform ended it, recognised by its
# signature, and records it; a fault of ours fails at once, after one run; a run whose every
# case skipped says so; the listing of the cases is made again only after a silent failure. A
# table of modes of the probe program (retryprobe.cpp): the status expected, the runs, the
# record, and whether it says that every case skipped.
# usage: tests/runner/retry_test.sh PROBE.exe
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PROBE.exe" >&2; exit 2; }
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
probe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
# row MODE STATUS RUNS RECORD [SKIPPED]: STATUS is "pass" or "fail"; RECORD the signature
# recorded, or -; SKIPPED "yes" or "no" (the default).
row() {
  local mode=$1 want_status=$2 want_runs=$3 want_record=$4 want_skipped=${5:-no} status=0 runs
  local record skipped=no
  rm -f "$work/runs" "$work/record"
  RETRY_PROBE_MODE=$mode RETRY_PROBE_RUNS=$(winepath_of "$work/runs") \
    IPC_PLATFORM_RETRIES=$work/record "$root/cmake/gtest-run.sh" "$probe" \
    >"$work/output" 2>&1 || status=$?
  runs=$(tr -d '\r\n' <"$work/runs" 2>/dev/null || echo 0)
  record=$(cut -f2 "$work/record" 2>/dev/null || echo -)
  ! grep -q 'skipped every case' "$work/output" || skipped=yes
  local got_status=pass
  [ "$status" -eq 0 ] || got_status=fail
  if [ "$got_status" != "$want_status" ] || [ "$runs" != "$want_runs" ] ||
    [ "$record" != "$want_record" ] || [ "$skipped" != "$want_skipped" ]; then
    echo "FAIL $mode: $got_status after $runs runs, recorded '$record', every case skipped:" \
      "$skipped; expected $want_status after $want_runs, '$want_record', $want_skipped." \
      "Its output:" >&2
    sed 's/^/    /' "$work/output" >&2
    failures=$((failures + 1))
  else
    echo "ok   $mode: $got_status after $runs runs, recorded '$record'"
  fi
}

# The probe runs under Wine: it names the counter file by its Windows path.
winepath_of() { echo "Z:${1//\//\\}"; }

# list_row MODE STATUS RUNS RECORD: the listing of the cases, which ctest asks for before it
# runs any; STATUS "pass" when it lists them.
list_row() {
  local mode=$1 want_status=$2 want_runs=$3 want_record=$4 status=0 runs record
  local got_status=pass
  rm -f "$work/runs" "$work/record"
  RETRY_PROBE_MODE=$mode RETRY_PROBE_RUNS=$(winepath_of "$work/runs") \
    IPC_PLATFORM_RETRIES=$work/record "$root/cmake/gtest-run.sh" "$probe" --gtest_list_tests \
    >"$work/output" 2>&1 || status=$?
  runs=$(tr -d '\r\n' <"$work/runs" 2>/dev/null || echo 0)
  record=$(cut -f2 "$work/record" 2>/dev/null || echo -)
  if [ "$status" -ne 0 ] || ! grep -q '^RetryProbe\.' "$work/output"; then
    got_status=fail
  fi
  if [ "$got_status" != "$want_status" ] || [ "$runs" != "$want_runs" ] ||
    [ "$record" != "$want_record" ]; then
    echo "FAIL listing, $mode: $got_status after $runs runs, recorded '$record'; expected" \
      "$want_status after $want_runs, '$want_record'. Its output:" >&2
    sed 's/^/    /' "$work/output" >&2
    failures=$((failures + 1))
  else
    echo "ok   listing, $mode: $got_status after $runs runs, recorded '$record'"
  fi
}

row pass pass 1 -
row silent-once pass 2 silent-start
row silent0-once pass 2 silent-start
row x-error-once pass 2 x-error
row no-desktop-once pass 2 no-desktop
row silent fail 3 -
row failure fail 1 -
row failure-then-x-error fail 1 -
row skip pass 1 - yes
row skip-one pass 1 - no
list_row pass pass 1 -
list_row silent-once pass 2 silent-start
list_row silent fail 3 -
list_row silent0-once fail 1 -
[ "$failures" -eq 0 ]
