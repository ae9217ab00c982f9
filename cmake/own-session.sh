#!/usr/bin/env bash
# Runs a command in a Wine session of its own: a prefix and a server of its own, on the display
# of the calling session. For suites that load a server far beyond the others (a record of
# hundreds of MiB is held by the server, twice, while it passes), so that they can neither stall
# nor end the server that the other suites share.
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
session_start --user-display || { echo "own-session: no Wine session could be started" >&2; exit 1; }
if [ ${#desktop[@]} -gt 0 ] && ! "$here/wine-app-desktop.sh" "${desktop[@]}"; then
  echo "own-session: the virtual desktop ${desktop[1]} could not be set up" >&2
  exit 1
fi
"$@"
