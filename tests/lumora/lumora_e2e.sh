#!/usr/bin/env bash
# Two lumora.exe in one Wine virtual desktop on the test display: text typed into one with real
# key presses (xdotool) appears in the other, whose read timer is on. Checks the window titles
# and the edits' first texts, and leaves a screenshot of the two dialogs in test-output.
# usage: tests/lumora/lumora_e2e.sh BUILD_DIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
[ -n "${DISPLAY:-}" ] || { echo "lumora_e2e: needs the test display (DISPLAY)" >&2; exit 1; }
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
bin=$1/bin
out=$1/test-output
mkdir -p "$out"
run="$root/cmake/wine-run.sh"
desktop="lumora_e2e_$$"

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A probe writes into files, not pipes: a process that Wine starts for it (the desktop's, when
# it is not yet running) inherits its output and would hold a pipe open, and the test with it,
# long after the probe has ended. One that fails ends the test with its status and error
# output: in a command substitution its output alone would pass for a text read. Wine's console
# ends lines with CR LF.
probe() {
  local status=0
  "$run" "$bin/winprobe.exe" "$desktop" "$@" >"$work/probe.out" 2>"$work/probe.err" ||
    status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAIL winprobe $*: status $status, output '$(tr -d '\r' <"$work/probe.out")'," \
      "errors '$(tr -d '\r' <"$work/probe.err")'" >&2
    exit 1
  fi
  tr -d '\r' <"$work/probe.out"
}
start_lumora() {
  "$run" explorer "/desktop=$desktop,760x220" "$bin/lumora.exe" </dev/null >/dev/null 2>&1 &
  pids+=($!)
}
expect() { # label expected actual
  if [ "$2" != "$3" ]; then
    echo "FAIL $1: expected '$2', got '$3'" >&2
    exit 1
  fi
  echo "ok   $1: '$3'"
}

start_lumora
window_a=$(probe windows "File Mapping" 1)
start_lumora
window_b=$(probe windows "File Mapping" 2 | grep -vx "$window_a")
probe move "$window_b" 0 110

for window in "$window_a" "$window_b"; do
  expect "title" "File Mapping" "$(probe text "$window" 0)"
  expect "name edit" "MySharedMemory" "$(probe text "$window" 1000)"
  expect "data edit" "ABCdef" "$(probe text "$window" 1003)"
done

probe click "$window_b" 1005

# Real key presses: a click puts the caret into A's data edit, End and six backspaces clear it.
read -r x y < <(probe point "$window_a" 1003)
desktop_window=$(xdotool search --name "^$desktop - Wine desktop\$" | head -n1)
# Without a window manager nothing gives the desktop the keyboard: it is given here, and the
# keys wait until X has done so. The test runs alone (RUN_SERIAL), so no other window takes it.
timeout 10 xdotool windowfocus --sync "$desktop_window"
timeout 10 xdotool mousemove --window "$desktop_window" "$x" "$y" click 1
timeout 10 xdotool key --delay 20 End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
timeout 10 xdotool type --delay 20 "Hello from A"

shown=$(probe wait-text "$window_a" 1003 "Hello from A")
expect "typed into A" "Hello from A" "$shown"
shown=$(probe wait-text "$window_b" 1003 "Hello from A")
expect "read by B's timer" "Hello from A" "$shown"

probe paint "$window_a"
probe paint "$window_b"
import -window "$desktop_window" "$out/lumora-e2e.png"
echo "screenshot: $out/lumora-e2e.png"

probe close "$window_a"
probe close "$window_b"
for pid in "${pids[@]}"; do wait "$pid"; done
pids=()
