# A Wine session for tests, benchmarks and demos: a display, a prefix of the command's own and a
# persistent server, all stopped again when the calling script exits. Sourced by scripts.
#   session_start [--user-display]   --user-display: use $DISPLAY when it answers, else Xvfb
# The prefix is NAME-N in the folder of prefixes (WINE_HOME, see wine-env.sh), NAME the calling
# script's name (or SESSION_NAME) and N the first number that no running command holds: a
# session stops its own server only, so any two commands, and two runs of one command, can run
# side by side.
# Prefixes are kept for the next run.

source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

SESSION_CLAIM=

# A process by its id and start time, so that a reused id does not pass for the holder.
session_process_key() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  printf '%s %s\n' "$1" "$(cut -d' ' -f20 <<<"$stat")"
}

session_claim_held() {
  local holder
  [ -f "$1" ] || return 1
  read -r holder _ <"$1"
  [ "$(session_process_key "$holder")" = "$(cat "$1")" ]
}

# Prints the number of the first prefix of NAME that is free and claims it for this shell.
# A holder killed without its trap leaves a stale claim; its server is stopped when taken over.
session_claim() {
  local name=$1 number=1 claim
  (
    flock 7 || exit 1
    while session_claim_held "$WINE_HOME/$name-$number.claim"; do
      number=$((number + 1))
    done
    session_process_key $$ >"$WINE_HOME/$name-$number.claim" || exit 1
    echo "$number"
  ) 7>"$WINE_HOME/claims.lock"
}

# The process id of the prefix's server, or nothing when none runs: the server works in a
# folder named after the prefix's device and inode.
session_server_pid() {
  local folder proc
  folder=server-$(stat -c %D "$WINEPREFIX")-$(printf '%x' "$(stat -c %i "$WINEPREFIX")") ||
    return 1
  for proc in /proc/[0-9]*; do
    case "$(cat "$proc/comm" 2>/dev/null)" in wineserver*) ;; *) continue ;; esac
    [ "$(basename "$(readlink "$proc/cwd" 2>/dev/null)")" != "$folder" ] || echo "${proc#/proc/}"
  done
}

# The server goes first: its programs hold connections to the display.
session_stop() {
  if [ -n "$SESSION_CLAIM" ]; then
    wine_server_stop
    rm -f "$SESSION_CLAIM"
    SESSION_CLAIM=
  fi
  xvfb_stop
}

# Sets an EXIT trap that stops the session, unless the caller has one, which must then call
# session_stop. Each failure is said: callers may run this in a condition, where set -e does
# not act.
session_start() {
  [ -n "$(trap -p EXIT)" ] || trap session_stop EXIT
  trap 'exit 130' INT TERM
  local name number
  name=${SESSION_NAME:-$(basename "$0" .sh)}
  mkdir -p "$WINE_HOME" || return 1
  number=$(session_claim "$name") || { echo "session: no Wine prefix could be claimed" >&2; return 1; }
  SESSION_CLAIM=$WINE_HOME/$name-$number.claim
  export WINEPREFIX=$WINE_HOME/$name-$number
  # Left by a holder that was killed: its programs are nobody's now.
  wine_server_stop
  if [ "${1:-}" != --user-display ] || [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    xvfb_start || return 1
  fi
  wine_prefix_ensure && wine_server_start
}
