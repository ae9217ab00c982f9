#!/usr/bin/env bash
# The pipe server tool asks for a pipe that takes local clients only, with its own security
# descriptor, and for its first instance as the first of the name. Wine ignores the first
# instance's flag and has no remote clients, so the calls are checked in Wine's trace of them
# (channel "sync"), which goes to the Linux standard error of the process. One client (ostrel,
# on its fixed name) makes the server create its second instance.
# usage: tests/pipe/pipeserver_flags_test.sh BIN_DIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BIN_DIR" >&2; exit 2; }
bin=$1
run="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/cmake/wine-run.sh"

work=$(mktemp -d)
server_pid=
cleanup() {
  [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $1" >&2
  for file in out trace client; do
    [ ! -s "$work/$file" ] || { echo "--- $file:" >&2; cat "$work/$file" >&2; }
  done
  exit 1
}

WINEDEBUG=+sync "$run" "$bin/pipe-server.exe" --count 1 >"$work/out" 2>"$work/trace" &
server_pid=$!
deadline=$((SECONDS + 120))
until grep -qs "listening on" "$work/out"; do
  kill -0 "$server_pid" 2>/dev/null || fail "the server ended before it listened"
  [ $SECONDS -lt $deadline ] || fail "the server did not listen within 120 s"
  sleep 0.1
done
"$run" "$bin/ostrel.exe" </dev/null >"$work/client" 2>&1 || fail "the client failed (status $?)"
status=0
wait "$server_pid" || status=$?
server_pid=
[ "$status" -eq 0 ] || fail "the server ended with status $status"

# (L"\\\\.\\pipe\\mynamedpipe", OPEN, PIPE, instances, out, in, time-out, ATTRIBUTES)
mapfile -t calls < <(grep -F 'CreateNamedPipeW (L"\\\\.\\pipe\\mynamedpipe",' "$work/trace" |
  sed -E 's/.*", (0x[0-9a-f]+), (0x[0-9a-f]+), [0-9]+, [0-9]+, [0-9]+, [0-9]+, ([0-9a-fA-F]+)\)$/\1 \2 \3/')
[ "${#calls[@]}" -ge 2 ] || fail "the trace shows ${#calls[@]} creations of the pipe, not 2 or more"
for index in "${!calls[@]}"; do
  read -r open pipe attributes <<<"${calls[$index]}"
  [[ $open == 0x* && $pipe == 0x* && -n $attributes ]] || fail "creation $index: no fields in '${calls[$index]}'"
  first=$(( (open & 0x80000) != 0 ))
  [ "$first" -eq $((index == 0)) ] ||
    fail "creation $index: open mode $open, FILE_FLAG_FIRST_PIPE_INSTANCE expected on the first only"
  (( pipe & 0x8 )) || fail "creation $index: pipe mode $pipe without PIPE_REJECT_REMOTE_CLIENTS"
  (( 16#$attributes != 0 )) || fail "creation $index: no security attributes"
  echo "creation $index: open mode $open, pipe mode $pipe, security attributes $attributes"
done
echo "PASS"
