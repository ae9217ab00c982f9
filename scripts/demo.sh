#!/usr/bin/env bash
# The demo: the three programs at work together, each step checked and printed.
# usage: scripts/demo.sh [--bin DIR] [--peer-bin DIR] [--win16] [--out DIR]
#   --bin DIR        the programs and tools to run (default build/x86_64-release/bin)
#   --peer-bin DIR   where the second lumora and the second zel32 come from (default: --bin),
#                    e.g. the other architecture's build, for a pair of 32-bit and 64-bit copies
#   --win16          the real 16-bit ZEL16 (zel16w16.exe) instead of the stand-in, and it sends
#                    back: only where Wine runs 16-bit programs (a 32-bit Wine)
#   --out DIR        where the screenshot goes (default build/demo)
# ./run.sh demo installs and builds first; ./run.sh demo-i686 runs it in the emulated machine.
# Everything runs in a Wine virtual desktop, on the user's display when there is one, else in
# Xvfb; a screenshot of that desktop is written, and everything started is closed on exit.
# Every step prints PASS or FAIL with the reason; after a failure the rest of that part is not
# tried. The last line is always "demo: N passed, M failed"; the status is 0 only with no failure.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
usage() { echo "usage: $0 [--bin DIR] [--peer-bin DIR] [--win16] [--out DIR]" >&2; }
bin=build/x86_64-release/bin
peer_bin=
win16=0
out=$root/build/demo
while [ $# -gt 0 ]; do
  case "$1" in
    --bin) [ $# -ge 2 ] || { usage; exit 2; }; bin=$2; shift 2 ;;
    --peer-bin) [ $# -ge 2 ] || { usage; exit 2; }; peer_bin=$2; shift 2 ;;
    --win16) win16=1; shift ;;
    --out) [ $# -ge 2 ] || { usage; exit 2; }; out=$2; shift 2 ;;
    *) usage; exit 2 ;;
  esac
done
mkdir -p "$out"
work=$(mktemp -d)

source scripts/session.sh

passed=0
failed=0
part_failed=0
# Why the steps of a part are not tried once one has failed; without a session, none is.
not_tried="an earlier step of this part failed"
no_session=1
lumora_a= lumora_b= zel1= zel2= zel16=
last_log=
finish() {
  local status=$?
  if [ "$status" -ne 0 ] && [ "$failed" -eq 0 ]; then
    failed=1
    echo "FAIL  the demo stopped (status $status)"
  fi
  session_stop
  rm -rf "$work"
  echo "demo: $passed passed, $failed failed"
  [ "$failed" -eq 0 ] || exit 1
}
trap finish EXIT
trap 'exit 130' INT TERM

part() {
  part_failed=$no_session
  [ "$no_session" -eq 0 ] || not_tried="the Wine session did not start"
  echo "demo: $1"
}

# Runs one step; its output is shown only when it fails. Steps are functions that say why they
# fail: inside a condition, set -e does not stop a function at a failed command.
step() {
  local what=$1
  shift
  if [ "$part_failed" -ne 0 ]; then
    failed=$((failed + 1))
    printf 'FAIL  %s\n      not tried: %s\n' "$what" "$not_tried"
  elif "$@" >"$work/step.log" 2>&1; then
    passed=$((passed + 1))
    printf 'PASS  %s\n' "$what"
  else
    failed=$((failed + 1))
    part_failed=1
    printf 'FAIL  %s\n' "$what"
    sed 's/^/      /' "$work/step.log"
  fi
}

probe() { "$WINE" "$bin/winprobe.exe" Demo "$@" | tr -d '\r'; }
winpath() { printf 'Z:%s' "${1//\//\\}"; }

# start [--peer] PROGRAM [ARGUMENTS...]: starts a program of the bin folder, or with --peer of
# the peer's, in the background, in the virtual desktop; its output goes to work/NAME.log.
# Wine's explorer starts it there: in the emulated machine a 64-bit copy started beside 32-bit
# ones went to the default desktop despite the per-program desktop setting.
start() {
  local dir=$bin
  [ "$1" != --peer ] || { dir=$peer_bin; shift; }
  [ -f "$dir/$1" ] || { echo "$dir/$1: no such file"; return 1; }
  last_log=$work/${1%.exe}.log
  "$WINE" explorer "/desktop=Demo,$desktop_size" "$dir/$1" "${@:2}" >>"$last_log" 2>&1 &
}

# The machine type of a PE file, to say which copy is which.
bitness() {
  case "$(od -An -tx1 -j "$(($(od -An -tu4 -j60 -N4 "$1") + 4))" -N2 "$1" | tr -d ' ')" in
    4c01) echo 32-bit ;;
    6486) echo 64-bit ;;
    *) echo "unknown machine" ;;
  esac
}

# windows TITLE COUNT NAME...: waits for COUNT windows titled TITLE and sets the variables
# NAME... to their handles, in z-order.
windows() {
  local title=$1 count=$2 found
  shift 2
  if ! found=$(probe windows "$title" "$count"); then
    echo "fewer than $count windows titled \"$title\" appeared within 60 s"
    [ ! -s "${last_log:-}" ] || { echo "the program last started printed:"; cat "$last_log"; }
    return 1
  fi
  local line=1
  for name in "$@"; do
    printf -v "$name" '%s' "$(sed -n "${line}p" <<<"$found")"
    line=$((line + 1))
  done
}

# Waits until control ID of the window shows TEXT, else says what it showed.
shows() {
  local seen
  seen=$(probe wait-text "$1" "$2" "$3") && return 0
  echo "expected \"$3\", it shows \"$seen\""
  return 1
}

desktop_size=1080x450
desktop_ready() {
  session_start --user-display || return 1
  no_session=0
}
part_failed=0
echo "demo: a Wine session of its own, the programs in its virtual desktop \"Demo\""
step "Wine session started: display, prefix and server" desktop_ready

if [ -n "$peer_bin" ]; then
  for exe in lumora.exe zel32.exe; do
    if [ -f "$bin/$exe" ] && [ -f "$peer_bin/$exe" ]; then
      echo "demo: $exe: the first copy $(bitness "$bin/$exe"), the second $(bitness "$peer_bin/$exe")"
    fi
  done
fi
peer_bin=${peer_bin:-$bin}

part "lumora, two copies on the region \"MySharedMemory\""
lumora_opened() {
  local first second
  start lumora.exe && windows "File Mapping" 1 lumora_a || return 1
  start --peer lumora.exe && windows "File Mapping" 2 first second || return 1
  lumora_b=$first
  [ "$first" != "$lumora_a" ] || lumora_b=$second
  probe move "$lumora_a" 0 0 && probe move "$lumora_b" 0 100 || return 1
  shows "$lumora_a" 1000 MySharedMemory && shows "$lumora_b" 1003 ABCdef
}
step "lumora A and B are open, showing \"MySharedMemory\" and \"ABCdef\"" lumora_opened
step "lumora A: GetTimer pressed, it reads the region every 10 ms" probe click "$lumora_a" 1005
step "lumora B: data edit emptied" probe set "$lumora_b" 1003 ""
step "lumora B: \"Hello from lumora B\" typed key by key, each key written to the region" \
  probe type "$lumora_b" 1003 "Hello from lumora B"
step "lumora A shows \"Hello from lumora B\", read by its timer" \
  shows "$lumora_a" 1003 "Hello from lumora B"

# The stand-in writes a record line per message to its file; the 16-bit program keeps the last
# one in its hidden control 101. Its window appears seconds after the start, once Wine's
# 16-bit subsystem is up.
peer16="ZEL16 stand-in"
zel16_start=(zel16.exe --record "$(winpath "$work/zel16.txt")")
if [ "$win16" -eq 1 ]; then
  peer16="16-bit ZEL16"
  zel16_start=(zel16w16.exe)
fi
part "zel32, two copies and the $peer16"
zel32_opened() {
  start zel32.exe && windows ZEL32_1 1 zel1 || return 1
  start --peer zel32.exe && windows ZEL32_2 1 zel2 || return 1
  probe move "$zel1" 620 0 && probe move "$zel2" 620 225
}
# sends WINDOW TEXT BUTTON [EDIT]: the text set into the edit (zel32's 1000) and the button clicked.
sends() { probe set "$1" "${4:-1000}" "$2" && probe click "$1" "$3"; }
step "zel32 copies are titled \"ZEL32_1\" and \"ZEL32_2\"" zel32_opened
step "ZEL32_1: \"Hi from ZEL32_1\" sent with Send" sends "$zel1" "Hi from ZEL32_1" 1001
step "ZEL32_2 shows \"Hi from ZEL32_1\"" shows "$zel2" 1002 "Hi from ZEL32_1"
step "ZEL32_2: \"Reply from ZEL32_2\" sent with Send" sends "$zel2" "Reply from ZEL32_2" 1001
step "ZEL32_1 shows \"Reply from ZEL32_2\"" shows "$zel1" 1002 "Reply from ZEL32_2"
zel16_opened() {
  start "${zel16_start[@]}" && windows ZEL16 1 zel16 || return 1
  probe move "$zel16" 0 220
}
step "$peer16 is open" zel16_opened
step "ZEL32_1: \"To the 16-bit peer\" sent with Send16" sends "$zel1" "To the 16-bit peer" 1003
# 18 bytes of text, no zero byte, dwData 0.
recorded() {
  local bytes record
  bytes=$(printf 'To the 16-bit peer' | od -An -tx1 | tr -d ' \n')
  if [ "$win16" -eq 1 ]; then
    record=$(probe text "$zel16" 101) || { echo "ZEL16 did not answer"; return 1; }
  else
    record=$(cat "$work/zel16.txt" 2>/dev/null) || record="nothing"
  fi
  grep -q "^dwData=0 cbData=18 .*bytes=$bytes$" <<<"$record" && return 0
  echo "the $peer16 recorded: $record"
  return 1
}
step "ZEL16 received dwData 0, cbData 18 and exactly the 18 bytes" recorded
if [ "$win16" -eq 1 ]; then
  step "ZEL16 shows \"To the 16-bit peer\"" shows "$zel16" 100 "To the 16-bit peer"
  step "ZEL16: \"Hello from the 16-bit ZEL16\" sent to ZEL32_1 with its Send" \
    sends "$zel16" "Hello from the 16-bit ZEL16" 103 102
  step "ZEL32_1 shows \"Hello from the 16-bit ZEL16\"" \
    shows "$zel1" 1002 "Hello from the 16-bit ZEL16"
fi

part "ostrel and the pipe server"
listening() {
  start pipe-server.exe --count 1 --reply-text "Hello back from the pipe server" || return 1
  local deadline=$((SECONDS + 60))
  while [ $SECONDS -lt $deadline ]; do
    grep -qs "listening" "$work/pipe-server.log" && return 0
    sleep 0.05
  done
  echo "the server did not say it listens within 60 s; it printed:"
  cat "$work/pipe-server.log"
  return 1
}
step "pipe server listens on \\\\.\\pipe\\mynamedpipe" listening
exchange() {
  [ -f "$bin/ostrel.exe" ] || { echo "$bin/ostrel.exe: no such file"; return 1; }
  local status=0
  "$WINE" "$bin/ostrel.exe" "Hello from ostrel" </dev/null | tr -d '\r' >"$work/ostrel.txt" ||
    status=$?
  cat "$work/ostrel.txt"
  [ "$status" -eq 0 ] || { echo "ostrel ended with status $status"; return 1; }
  grep -qx "Hello back from the pipe server" "$work/ostrel.txt" ||
    { echo "the reply is not among the lines printed"; return 1; }
}
step "ostrel sent \"Hello from ostrel\" and printed the reply, status 0" exchange

part "screenshot"
shot=$out/demo.png
screenshot() {
  local desktop tries=0
  # The search reads every window of the display; one that Wine destroys meanwhile ends it with
  # BadWindow, and only then is it made again.
  while :; do
    desktop=$(xdotool search --name "^Demo - Wine desktop\$" 2>"$work/search.err" | head -n 1)
    tries=$((tries + 1))
    [ -z "$desktop" ] && [ "$tries" -lt 3 ] && grep -q BadWindow "$work/search.err" || break
  done
  [ -n "$desktop" ] || {
    cat "$work/search.err"
    echo "no window \"Demo - Wine desktop\" on display $DISPLAY"
    return 1
  }
  # The programs that are open draw now, so the picture shows their last state.
  for window in "${lumora_a:-}" "${lumora_b:-}" "${zel1:-}" "${zel2:-}" "${zel16:-}"; do
    [ -z "$window" ] || probe paint "$window" || true
  done
  import -window "$desktop" "$shot"
}
step "screenshot of the desktop written to $shot" screenshot
