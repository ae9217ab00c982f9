#!/usr/bin/env bash
# The demo with two programs broken on purpose: lumora.exe is another program, so its window
# never appears, and zel32.exe is missing. Each failed step says FAIL with its reason, the parts after it still
# run, the summary counts every failure, the status is not 0, and nothing the demo started is
# left running.
# usage: tests/commands/demo_failure_test.sh BIN_DIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BIN_DIR" >&2; exit 2; }
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
bin=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $1" >&2
  echo "--- demo output:" >&2
  cat "$work/demo.txt" >&2
  exit 1
}

mkdir "$work/bin"
for exe in zel16.exe pipe-server.exe ostrel.exe winprobe.exe; do
  ln -s "$bin/$exe" "$work/bin/$exe"
done
ln -s "$bin/zel16.exe" "$work/bin/lumora.exe"

# Every process the demo starts inherits this mark: Xvfb, the wineserver and the programs.
mark="DEMO_FAILURE_TEST=$$.$RANDOM"
status=0
env -u DISPLAY "$mark" "$root/scripts/demo.sh" --bin "$work/bin" --out "$work/out" \
  >"$work/demo.txt" 2>&1 || status=$?

[ "$status" -ne 0 ] || fail "the demo ended with status 0"
# A step line, its reason (indented) or a part's heading: nothing else, so no step is silent.
stray=$(grep -Ev '^(PASS|FAIL)  |^      |^demo: ' "$work/demo.txt" || true)
[ -z "$stray" ] || fail "lines that are neither a step nor a reason: $stray"

expect_after() { # step reason: the step failed, and the line below it gives the reason
  grep -A1 -F "FAIL  $1" "$work/demo.txt" | tail -n 1 | grep -qF -- "$2" ||
    fail "no FAIL line for \"$1\" followed by \"$2\""
}
expect_after 'lumora A and B are open' 'fewer than 1 windows titled "File Mapping" appeared'
expect_after 'lumora A shows "Hello from lumora B"' 'not tried: an earlier step of this part failed'
expect_after 'zel32 copies are titled' "$work/bin/zel32.exe: no such file"
for passing in 'Wine session started' 'pipe server listens' 'ostrel sent "Hello from ostrel"' \
  'screenshot of the desktop written'; do
  grep -qF "PASS  $passing" "$work/demo.txt" || fail "\"$passing\" did not pass"
done

passed=$(grep -c '^PASS  ' "$work/demo.txt")
failed=$(grep -c '^FAIL  ' "$work/demo.txt")
last=$(tail -n 1 "$work/demo.txt")
[ "$last" = "demo: $passed passed, $failed failed" ] || fail "last line \"$last\", not the summary"

left=$(grep -lsz -- "^$mark\$" /proc/[0-9]*/environ || true)
[ -z "$left" ] || fail "processes left running: $(sed 's|/proc/\([0-9]*\)/environ|\1|' <<<"$left" | xargs ps -o pid=,args= -p)"
echo "PASS: $last"
