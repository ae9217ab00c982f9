#!/usr/bin/env bash
# Two commands side by side: `./run.sh lumora` is up while a short `./test.sh -L region` runs
# from start to end. The test run passes, and lumora is still up and answering after it, then
# closes and its command ends with status 0: the end of one command stops no program of the
# other. The inner run's label leaves this test out, and its builds find nothing to do.
# usage: tests/commands/side_by_side_test.sh     (needs a display: DISPLAY)
set -euo pipefail
[ -n "${DISPLAY:-}" ] || { echo "side_by_side: needs a display (DISPLAY)" >&2; exit 1; }
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
work=$(mktemp -d)
run_pid=
cleanup() {
  [ -z "$run_pid" ] || kill "$run_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $1" >&2
  for log in "$work"/*.txt; do
    echo "--- $(basename "$log"):" >&2
    tail -n 30 "$log" >&2
  done
  exit 1
}

# The programs a person starts share this prefix (see run.sh).
programs_prefix=$(source scripts/wine-env.sh && echo "$WINE_HOME/programs")
probe() {
  WINEPREFIX=$programs_prefix cmake/wine-run.sh build/x86_64-release/bin/winprobe.exe - "$@" |
    tr -d '\r'
}

./run.sh lumora >"$work/run.txt" 2>&1 &
run_pid=$!
# The command builds first when needed (the probe with it), so its window may take minutes.
window=
deadline=$((SECONDS + 600))
until [ -n "$window" ]; do
  kill -0 "$run_pid" 2>/dev/null || fail "./run.sh lumora ended before its window appeared"
  [ $SECONDS -lt $deadline ] || fail "the lumora window did not appear within 10 min"
  if [ ! -f build/x86_64-release/bin/winprobe.exe ] || ! window=$(probe windows "File Mapping" 1); then
    sleep 1
  fi
done
[ "$(wc -l <<<"$window")" -eq 1 ] ||
  fail "another lumora is open in $programs_prefix: close it and run again"
echo "lumora is up: window $window"

status=0
./test.sh --arch x86_64 -L region >"$work/test.txt" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "./test.sh --arch x86_64 -L region ended with status $status"
grep -q '^100% tests passed' "$work/test.txt" || fail "./test.sh -L region did not pass every test"
echo "./test.sh -L region: $(grep -E '^[0-9]+% tests passed' "$work/test.txt")"

kill -0 "$run_pid" 2>/dev/null || fail "lumora ended while the tests ran"
[ "$(probe text "$window" 0)" = "File Mapping" ] || fail "lumora does not answer after the tests"
probe close "$window" >/dev/null || fail "lumora could not be asked to close"
status=0
wait "$run_pid" || status=$?
run_pid=
[ "$status" -eq 0 ] || fail "./run.sh lumora ended with status $status"
echo "PASS: both commands ended well"
