#!/usr/bin/env bash
# ostrel in a real terminal (tmux): what it prints shows before the key wait, it keeps running
# until a key comes and ends after it; on the two paths that end at once it waits for none.
# Also the pipe server tool, which ends cleanly on Ctrl+C.
# usage: tests/pipe/ostrel_keywait_test.sh BIN_DIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BIN_DIR" >&2; exit 2; }
bin=$1
run="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/cmake/wine-run.sh"
# Wine writes the console's text to the terminal in the locale's character set.
export LC_ALL=C.UTF-8

work=$(mktemp -d)
sock="$work/tmux.sock"
server_pid=
cleanup() {
  tmux -S "$sock" kill-server 2>/dev/null || true
  [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

tmx() { tmux -S "$sock" "$@"; }
# The whole text, with what scrolled away: Wine may scroll it when the program ends.
pane() { tmx capture-pane -p -J -S -100 -t "$1" | grep -v "^Pane is dead"; }
fail() {
  echo "FAIL: $2" >&2
  echo "--- terminal:" >&2
  pane "$1" >&2
  exit 1
}

# Waits until the terminal shows a line that matches the regular expression, for 120 s at most.
wait_for() {
  local deadline=$((SECONDS + 120))
  until pane "$1" | grep -Eq -- "$2"; do
    [ $SECONDS -lt $deadline ] || fail "$1" "waited in vain for: $2"
    sleep 0.1
  done
}

# Checks, for 2 s, that the program in the terminal has not ended.
still_running() {
  local deadline=$((SECONDS + 2))
  while [ $SECONDS -lt $deadline ]; do
    pane "$1" | grep -q "status=" && fail "$1" "ended without a key"
    sleep 0.1
  done
}

# Presses a key in the terminal once the program reads keys: the console then has the
# terminal's echo off. A key pressed before that would be echoed into the text checked after.
press_key() {
  local tty deadline=$((SECONDS + 120))
  tty=$(tmx display-message -p -t "$1" '#{pane_tty}')
  until stty -a -F "$tty" | grep -qw -- -echo; do
    [ $SECONDS -lt $deadline ] || fail "$1" "the terminal's echo stayed on: no key wait"
    sleep 0.1
  done
  tmx send-keys -t "$1" x
}

# Runs a command line in a terminal of its own; the terminal stays after it ends.
start() {
  tmx new-session -d -s "$1" -x 160 -y 10 "$2; echo \"status=\$?\""
}

# A pipe server on the client's pipe for one client, listening before this returns.
serve_once() {
  local log="$work/server-$1.log"
  "$run" "$bin/pipe-server.exe" --count 1 "${@:2}" >"$log" 2>&1 &
  server_pid=$!
  local deadline=$((SECONDS + 120))
  until grep -qs "listening on" "$log"; do
    [ $SECONDS -lt $deadline ] || { echo "FAIL: the server did not start" >&2; cat "$log" >&2; exit 1; }
    sleep 0.1
  done
}

# Waits, for 120 s at most, until the server has served its client and ended.
served() {
  local deadline=$((SECONDS + 120))
  while kill -0 "$server_pid" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || { echo "FAIL: the server did not end" >&2; exit 1; }
    sleep 0.1
  done
  wait "$server_pid" || { echo "FAIL: the server failed" >&2; exit 1; }
  server_pid=
}

tmx new-session -d -s keep
tmx set-option -g remain-on-exit on

echo "== the reply shows, then the client waits for one key"
serve_once reply --reply-text "Grüße aus der Röhre"
start reply "'$run' '$bin/ostrel.exe'"
wait_for reply "^Grüße aus der Röhre$"
still_running reply
press_key reply
wait_for reply "^status=0$"
served

echo "== no server: the text without a line break, then the key wait"
start noserver "'$run' '$bin/ostrel.exe'"
wait_for noserver "^Could not open pipe$"
still_running noserver
press_key noserver
wait_for noserver "^Could not open pipestatus=1$"

echo "== a server that closes without a reply: nothing printed, the key wait"
serve_once closed --close-without-reply
start closed "'$run' '$bin/ostrel.exe'"
served
still_running closed
press_key closed
wait_for closed "^status=4$"
[ "$(pane closed | grep -c .)" -eq 1 ] || fail closed "printed more than its status"

echo "== read mode refused and a failed write end at once, without a key"
serve_once bytemode --byte-mode
start bytemode "'$run' '$bin/ostrel.exe'"
wait_for bytemode "^SetNamedPipeHandleState failedstatus=2$"
served
serve_once broken --break-request
start broken "'$run' '$bin/ostrel.exe'"
wait_for broken "^WriteFile failedstatus=3$"
served

echo "== the pipe server ends cleanly on Ctrl+C"
start server "'$run' '$bin/pipe-server.exe' --name keywait_test_$$"
wait_for server "^pipe-server: listening on "
tmx send-keys -t server C-c
# The terminal echoes the key as "^C" before the line.
wait_for server "pipe-server: stopped$"
wait_for server "^status=0$"

echo "PASS"
