#!/usr/bin/env bash
# Runs a command for the 32-bit build: on this machine under its own 32-bit Wine where the kernel
# runs 32-bit code (scripts/ia32-check.sh) and that Wine is installed, else in the emulated
# machine of scripts/guest.sh. Either way the command runs in a Wine session (scripts/session.sh)
# whose loader starts 32-bit and 64-bit programs alike.
usage() {
  cat >&2 <<'TXT'
usage: scripts/i686.sh path
       scripts/i686.sh run [--path host|guest] [--timeout SECONDS] -- COMMAND...
  path   prints "host" or "guest", the path the i686 runs take, and says why on stderr
  run    says which path it takes and why, then runs COMMAND there in this checkout's folder;
         returns its status, 124 after the time limit (default 3600 s). --path: the path
         that an earlier "path" printed, taken without a word
IPC_I686_RUNNER=host|guest forces a path; a forced host path where it cannot work fails.
TXT
}
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
loader32=/usr/lib/wine/wine

# Prints the path and says on stderr, in one line, which one and why.
choose() {
  local forced=${IPC_I686_RUNNER:-} why
  case "$forced" in
    '' | host | guest) ;;
    *) echo "i686: IPC_I686_RUNNER must be host or guest, not '$forced'" >&2; return 2 ;;
  esac
  if [ "$forced" = guest ]; then
    echo "i686: in the emulated machine (scripts/guest.sh), as IPC_I686_RUNNER=guest asks" >&2
    echo guest
    return 0
  fi
  if why=$(scripts/ia32-check.sh); then
    if [ -x "$loader32" ]; then
      echo "i686: on this machine, under its 32-bit Wine: the kernel runs 32-bit code" \
        "(IPC_I686_RUNNER=guest takes the emulated machine)" >&2
      echo host
      return 0
    fi
    why="Wine's 32-bit half is not installed ($loader32; scripts/setup.sh installs wine32:i386)"
  fi
  if [ "$forced" = host ]; then
    echo "i686: IPC_I686_RUNNER=host, but this machine cannot run the 32-bit build: $why" >&2
    return 1
  fi
  echo "i686: in the emulated machine (scripts/guest.sh): $why" >&2
  echo guest
}

run() {
  local path=
  if [ "${1:-}" = --path ]; then
    case "${2:-}" in host | guest) path=$2 ;; *) usage; exit 2 ;; esac
    shift 2
  fi
  [ -n "$path" ] || path=$(choose)
  # The emulated machine reads the rest as it reads its own command line.
  [ "$path" = host ] || exec scripts/guest.sh run "$@"
  local limit=3600
  if [ "${1:-}" = --timeout ]; then
    [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || { usage; exit 2; }
    limit=$2
    shift 2
  fi
  [ "${1:-}" = -- ] && [ $# -ge 2 ] || { usage; exit 2; }
  shift
  # As in the emulated machine: a session of the command's own, the 32-bit loader. Its
  # prefixes live apart from the 64-bit loader's (scripts/wine-env.sh).
  # timeout leads a process group of its own and passes a signal on to all of it.
  IPC_WINE=$loader32 timeout --kill-after=10 "$limit" \
    bash -c 'source scripts/session.sh && session_start && "$@"' i686 "$@" &
  child=$!
  trap 'kill "$child" 2>/dev/null; wait "$child"; exit 130' INT
  trap 'kill "$child" 2>/dev/null; wait "$child"; exit 143' TERM
  local status=0
  wait "$child" || status=$?
  [ "$status" -ne 124 ] || echo "i686: the command passed its time limit of $limit s and was stopped" >&2
  return "$status"
}

[ $# -ge 1 ] || { usage; exit 2; }
command=$1
shift
case "$command" in
  path) [ $# -eq 0 ] || { usage; exit 2; }; choose ;;
  run) run "$@" ;;
  -h | --help | help) usage ;;
  *) usage; exit 2 ;;
esac
