#!/usr/bin/env bash
# Runs a command in a Wine session of its own: a prefix and a server of its own, on the display
# of the calling session. For suites that load a server far beyond the others (a record of
# hundreds of MiB is held by the server while it passes) or that do what Wine's server crashes
# on at times, so that they can neither stall nor end the server that the other suites share.
# usage: cmake/own-session.sh [--desktop program.exe name] command [arguments...]
#   --desktop  the program's windows live in the virtual desktop NAME (see wine-app-desktop.sh)
set -euo pipefail
usage() { echo "usage: $0 [--desktop program.exe name] command [arguments...]" >&2; exit 2; }
desktop=()
if [ "${1:-}" = --desktop ]; then
  [ $# -ge 3 ] || usage
  desktop=("$2" "$3")
  shift 3
fi
[ $# -ge 1 ] || usage
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../scripts/session.sh"

# Starts the session; `server` gets its server's process id.
start() {
  if ! session_start --user-display; then
    echo "own-session: no Wine session could be started" >&2
    return 1
  fi
  if [ ${#desktop[@]} -gt 0 ] && ! "$here/wine-app-desktop.sh" "${desktop[@]}" >&2; then
    echo "own-session: the virtual desktop ${desktop[1]} could not be set up" >&2
    return 1
  fi
  server=$(session_server_pid)
}

# Whether the server has ended, or ends within 2 s: a server that crashes takes a moment to go
# (its core is written), while its programs fail at once.
server_died() {
  local tries
  [ -n "$server" ] || return 1
  for tries in $(seq 20); do
    kill -0 "$server" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

start
status=0
"$@" || status=$?
# The server's death is Wine's fault (signature server-died): the command runs once more, in a
# new session, and is recorded in IPC_PLATFORM_RETRIES when it passes then.
if [ "$status" -ne 0 ] && server_died; then
  echo "own-session: the Wine server of $WINEPREFIX ended during the run (server-died):" \
    "running it again in a new session" >&2
  session_stop
  start
  status=0
  "$@" || status=$?
  if [ "$status" -eq 0 ] && [ -n "${IPC_PLATFORM_RETRIES:-}" ]; then
    name=
    for argument in "$@"; do
      case "$argument" in
        *.exe) [ -n "$name" ] || name=$(basename "$argument" .exe) ;;
        --gtest_filter=*) name+=" ${argument#--gtest_filter=}" ;;
      esac
    done
    printf '%s\tserver-died\n' "${name:-$1}" >>"$IPC_PLATFORM_RETRIES"
  fi
fi
exit "$status"
