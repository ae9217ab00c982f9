#!/usr/bin/env bash
# The demo: the three programs at work together, each step checked and printed.
# usage: scripts/demo.sh        (./run.sh demo installs and builds first)
# Everything runs in a Wine virtual desktop, on the user's display when there is one, else in
# Xvfb; a screenshot of that desktop is written, and everything started is closed on exit.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bin=build/x86_64/bin
out=$root/build/demo
mkdir -p "$out"
rm -f "$out"/*.txt "$out"/*.log

# A prefix of its own: the programs' virtual desktop must not reach the tests' prefix.
export WINEPREFIX=$root/build/wine-demo
source scripts/session.sh
session_start --user-display
for exe in lumora.exe zel32.exe zel16.exe; do
  cmake/wine-app-desktop.sh "$exe" Demo 1080x450
done

passed=0
failed=0
step() {
  local what=$1
  shift
  if "$@" >"$out/step.log" 2>&1; then
    passed=$((passed + 1))
    printf 'PASS  %s\n' "$what"
  else
    failed=$((failed + 1))
    printf 'FAIL  %s\n' "$what"
    sed 's/^/      /' "$out/step.log"
  fi
}
probe() { "$WINE" "$bin/winprobe.exe" Demo "$@" | tr -d '\r'; }
start() { "$WINE" "$bin/$1" "${@:2}" >>"$out/programs.log" 2>&1 & }
winpath() { printf 'Z:%s' "${1//\//\\}"; }

echo "demo: lumora, two copies on the region \"MySharedMemory\""
start lumora.exe
start lumora.exe
lumoras=$(probe windows "File Mapping" 2)
lumora_a=$(sed -n 1p <<<"$lumoras")
lumora_b=$(sed -n 2p <<<"$lumoras")
probe move "$lumora_a" 0 0
probe move "$lumora_b" 0 100
opened() { probe wait-text "$lumora_a" 1000 MySharedMemory && probe wait-text "$lumora_b" 1003 ABCdef; }
step "lumora A and B are open, showing \"MySharedMemory\" and \"ABCdef\"" opened
step "lumora A: GetTimer pressed, it reads the region every 10 ms" probe click "$lumora_a" 1005
step "lumora B: data edit emptied" probe set "$lumora_b" 1003 ""
step "lumora B: \"Hello from lumora B\" typed key by key, each key written to the region" \
  probe type "$lumora_b" 1003 "Hello from lumora B"
step "lumora A shows \"Hello from lumora B\", read by its timer" \
  probe wait-text "$lumora_a" 1003 "Hello from lumora B"

echo "demo: zel32, two copies and the ZEL16 stand-in"
start zel32.exe
probe windows ZEL32_1 1 >/dev/null
start zel32.exe
zel1=$(probe windows ZEL32_1 1)
zel2=$(probe windows ZEL32_2 1)
probe move "$zel1" 620 0
probe move "$zel2" 620 225
step "zel32 copies are titled \"ZEL32_1\" and \"ZEL32_2\"" test -n "$zel2"
probe set "$zel1" 1000 "Hi from ZEL32_1"
step "ZEL32_1: \"Hi from ZEL32_1\" sent with Send" probe click "$zel1" 1001
step "ZEL32_2 shows \"Hi from ZEL32_1\"" probe wait-text "$zel2" 1002 "Hi from ZEL32_1"
probe set "$zel2" 1000 "Reply from ZEL32_2"
step "ZEL32_2: \"Reply from ZEL32_2\" sent with Send" probe click "$zel2" 1001
step "ZEL32_1 shows \"Reply from ZEL32_2\"" probe wait-text "$zel1" 1002 "Reply from ZEL32_2"
start zel16.exe --record "$(winpath "$out/zel16.txt")"
zel16=$(probe windows ZEL16 1)
probe move "$zel16" 0 220
probe set "$zel1" 1000 "To the 16-bit peer"
step "ZEL32_1: \"To the 16-bit peer\" sent with Send16" probe click "$zel1" 1003
# 18 bytes of text, no zero byte, dwData 0: the record line of the stand-in shows them.
recorded() { grep -q "^dwData=0 cbData=18 .* bytes=$(printf 'To the 16-bit peer' | od -An -tx1 | tr -d ' \n')$" "$out/zel16.txt"; }
step "ZEL16 received dwData 0, cbData 18 and exactly the 18 bytes" recorded

echo "demo: ostrel and the pipe server"
start pipe-server.exe --count 1 --reply-text "Hello back from the pipe server"
listening() {
  for _ in $(seq 200); do
    grep -q "listening" "$out/programs.log" && return 0
    sleep 0.05
  done
  return 1
}
step "pipe server listens on \\\\.\\pipe\\mynamedpipe" listening
exchange() {
  "$WINE" "$bin/ostrel.exe" "Hello from ostrel" </dev/null | tr -d '\r' >"$out/ostrel.txt"
  cat "$out/ostrel.txt"
  grep -qx "Hello back from the pipe server" "$out/ostrel.txt"
}
step "ostrel sent \"Hello from ostrel\" and printed the reply, status 0" exchange

shot=$out/demo.png
desktop=$(xdotool search --name "^Demo - Wine desktop\$" | head -n 1)
probe paint "$lumora_a" && probe paint "$zel1"
step "screenshot of the desktop written" import -window "$desktop" "$shot"
echo "demo: screenshot $shot"
echo "demo: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
