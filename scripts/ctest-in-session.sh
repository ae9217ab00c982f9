#!/usr/bin/env bash
# Runs ctest in a Wine session of its own, its prefix NAME-N (see session.sh), and contains the
# death of the session's server, a fault of Wine's that no test can survive: the server
# is watched, and when it ends during the run (signature server-died) the Wine processes of the
# prefix are ended, a new server is started for the tests that follow, and the tests that were
# running then and failed run again once, in a new session, after ctest. Without the watch they
# would wait for the dead server up to their time limit. Their second run's output has each
# line marked "rerun: "; each that passed is added to the file IPC_PLATFORM_RETRIES names, as
# "NAME<tab>server-died".
# usage: scripts/ctest-in-session.sh NAME [ctest options...]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 NAME [ctest options...]" >&2; exit 2; }
SESSION_NAME=$1
shift
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
work=$(mktemp -d)
watcher=
tests=
# ctest, and tee with it, end when this script is stopped.
finish() {
  [ -z "$watcher" ] || kill "$watcher" 2>/dev/null || true
  [ -z "$tests" ] || kill $(pgrep -P "$tests") 2>/dev/null || true
  session_stop
  rm -rf "$work"
}
trap finish EXIT
session_start

# The names of the tests that a ctest log shows started and not ended within its first LINES.
in_flight_since() {
  local log=$1 lines=$2
  join -t $'\t' -v 1 \
    <(sed -nE 's/^ +Start +([0-9]+): (.*)$/\1\t\2/p' "$log" | sort) \
    <(head -n "$lines" "$log" | sed -nE 's/^ *[0-9]+\/[0-9]+ +Test +#([0-9]+): .*/\1/p' | sort) |
    cut -f2
}

# The processes below process $1, at this moment.
descendants() {
  ps -e -o pid=,ppid= | awk -v root="$1" '{ parent[$1] = $2 }
    END { for (p in parent) { q = p; while (q in parent && q != root && q > 1) q = parent[q]
      if (q == root) print p } }'
}

# Ends the prefix's Wine programs: after its server's death, a program may wait for a reply
# without end (the reply pipe's other end still in flight to the dead server).
end_wine_programs() {
  local proc
  for proc in /proc/[0-9]*; do
    case "$(readlink "$proc/exe" 2>/dev/null)" in
      */wine64 | */wine64-preloader | */wine | */wine-preloader) ;;
      *) continue ;;
    esac
    ! grep -qxzF "WINEPREFIX=$WINEPREFIX" "$proc/environ" 2>/dev/null ||
      kill -KILL "${proc#/proc/}" 2>/dev/null || true
  done
}

# On the server's death the tests are held still (SIGSTOP) while the prefix's Wine programs
# are ended and a new server is started: a program that started while none ran started a
# server itself, whose desktop process holds its test's output open until the time limit. The
# tests in flight are those that the log shows started while held and not ended at the last
# check that found the server running.
watch_server() {
  local log=$1 tests=$2 pid lines now ctest held
  while pid=$(session_server_pid) && [ -n "$pid" ]; do
    # What the log held before a check that found the server running was written in its life.
    lines=0
    while now=$(wc -l <"$log") && kill -0 "$pid" 2>/dev/null; do
      lines=$now
      sleep 0.2
    done
    [ ! -e "$work/done" ] || return 0
    echo "ctest-in-session: the Wine server of $WINEPREFIX (process $pid) ended during the" \
      "tests (server-died); the tests in flight run again after ctest, in a new session" >&2
    # Twice: a process may start while the first list is taken. tee is left to write the log.
    ctest=$(pgrep -P "$tests" -x ctest) || return 1
    held="$ctest $(descendants "$ctest")"
    kill -STOP $held 2>/dev/null || true
    held+=" $(descendants "$ctest")"
    kill -STOP $held 2>/dev/null || true
    wine_server_stop
    end_wine_programs
    wine_server_start || return 1
    in_flight_since "$log" "$lines" >>"$work/in-flight"
    kill -CONT $held 2>/dev/null || true
  done
}

# A test's name in a pattern of ctest's -R.
pattern_of() { sed 's/[][\.*^$+?(){}|/]/\\&/g'; }

status=0
touch "$work/ctest.log"
(ctest "$@" 2>&1 | tee "$work/ctest.log") &
tests=$!
watch_server "$work/ctest.log" "$tests" &
watcher=$!
wait "$tests" || status=$?
tests=
touch "$work/done"
kill "$watcher" 2>/dev/null || true
wait "$watcher" 2>/dev/null || true
watcher=
[ -s "$work/in-flight" ] || exit "$status"

# Only a test that was in flight at a death and then failed runs again.
sed -nE '/ Passed /!s/^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: ([^ ]+) .*/\1/p' "$work/ctest.log" |
  sort -u >"$work/failed"
sort -u "$work/in-flight" | comm -12 - "$work/failed" >"$work/again"
[ -s "$work/again" ] || exit "$status"
# So does a test that did not run only because such a test, a fixture, had failed.
awk 'NR == FNR { again[$0] = 1; next }
  /^Failed test dependencies: / { split(substr($0, 27), needed, " "); waiting = 1; next }
  waiting && /\*\*\*Not Run/ {
    all = 1
    for (i in needed) if (!(needed[i] in again)) all = 0
    if (all && match($0, /Test +#[0-9]+: [^ ]+/)) {
      name = substr($0, RSTART, RLENGTH)
      sub(/.*: /, "", name)
      print name
    }
  }
  { waiting = 0 }' "$work/again" "$work/ctest.log" >>"$work/again"
sort -u -o "$work/again" "$work/again"
echo "ctest-in-session: running again in a new session: $(paste -sd ';' "$work/again" |
  sed 's/;/; /g')" >&2
session_stop
session_start
ctest "$@" -R "^($(pattern_of <"$work/again" | paste -sd '|' -))\$" 2>&1 |
  tee "$work/again.log" | sed 's/^/rerun: /' || true
while IFS= read -r name; do
  if grep -qE "^ *[0-9]+/[0-9]+ +Test +#[0-9]+: $(pattern_of <<<"$name") \.* +Passed" \
    "$work/again.log"; then
    [ -z "${IPC_PLATFORM_RETRIES:-}" ] ||
      printf '%s\tserver-died\n' "$name" >>"$IPC_PLATFORM_RETRIES"
  fi
done <"$work/again"
exit "$status"
