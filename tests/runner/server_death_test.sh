#!/usr/bin/env bash
# scripts/ctest-in-session.sh, given a run whose Wine server dies (SIGSEGV, as when it crashes)
# while a test's program waits on it: the test in flight fails at once instead of waiting up to
# its limit, runs again in a new session and is recorded as server-died, and so is a test that
# needs it as a fixture; a test that had failed before the death is not run again; the tests
# after the death run on a new server.
# usage: tests/runner/server_death_test.sh
set -euo pipefail
[ $# -eq 0 ] || { echo "usage: $0" >&2; exit 2; }
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $1" >&2
  echo "--- output of the run:" >&2
  cat "$work/output" >&2
  exit 1
}

# waiter: a program that waits on the server until it ends, in its first run only; its input is
# a pipe that the script holds open. killer: when the waiter's program runs, the server dies.
# after: a program that runs once the server has died. ours: a failure of its own, before.
# needs: a program that needs the waiter as its fixture.
cat >"$work/waiter.sh" <<'SH'
set -euo pipefail
[ ! -e "$1/waited" ] || exit 0
touch "$1/waited"
mkfifo "$1/input"
exec 3<>"$1/input"
"$2/cmake/wine-run.sh" cmd.exe /c "set /p line=" <"$1/input"
SH
cat >"$work/killer.sh" <<'SH'
set -euo pipefail
source "$2/scripts/session.sh"
# The waiter's program in this session: other runs of this test may wait beside it.
waiting() {
  local proc
  for proc in /proc/[0-9]*; do
    tr '\0' ' ' <"$proc/cmdline" 2>/dev/null | grep -qF 'set /p line=' &&
      grep -qxzF "WINEPREFIX=$WINEPREFIX" "$proc/environ" 2>/dev/null && return 0
  done
  return 1
}
for _ in $(seq 600); do
  ! waiting || break
  sleep 0.1
done
waiting || { echo "the waiter never ran" >&2; exit 1; }
server=$(session_server_pid)
[ -n "$server" ] || { echo "no server of $WINEPREFIX found" >&2; exit 1; }
kill -SEGV "$server"
SH
cat >"$work/CTestTestfile.cmake" <<CMAKE
add_test(ours /bin/sh -c "exit 1")
add_test(waiter /bin/bash $work/waiter.sh $work $root)
add_test(killer /bin/bash $work/killer.sh $work $root)
add_test(after $root/cmake/wine-run.sh cmd.exe /c exit)
set_tests_properties(killer PROPERTIES DEPENDS ours)
set_tests_properties(after PROPERTIES DEPENDS "killer;waiter")
add_test(needs $root/cmake/wine-run.sh cmd.exe /c exit)
set_tests_properties(waiter PROPERTIES FIXTURES_SETUP waited)
set_tests_properties(needs PROPERTIES FIXTURES_REQUIRED waited)
CMAKE

status=0
IPC_PLATFORM_RETRIES=$work/retries "$root/scripts/ctest-in-session.sh" runner-watch \
  --test-dir "$work" --output-on-failure --timeout 120 -j 3 >"$work/output" 2>&1 || status=$?

[ "$status" -ne 0 ] || fail "ended with status 0 after a failure of its own"
grep -q '(server-died)' "$work/output" || fail "the server's death was not named"
grep -Eq '^ *[0-9]+/5 Test +#2: waiter \.+ *\*\*\*Failed' "$work/output" ||
  fail "the waiter did not fail at once in its first run"
grep -Eq '^ *[0-9]+/5 Test +#4: after \.+ +Passed' "$work/output" ||
  fail "the test after the death did not pass on the new server"
grep -Eq '^rerun: .*Test +#2: waiter \.+ +Passed' "$work/output" ||
  fail "the waiter did not pass when run again"
grep -Eq '^rerun: .*Test +#5: needs \.+ +Passed' "$work/output" ||
  fail "the test that needs the waiter did not pass when run again"
! grep -Eq '^rerun: .*Test +#1: ours' "$work/output" || fail "the test that failed first ran again"
recorded=$(sort "$work/retries" 2>/dev/null | paste -sd ' ' -)
[ "$recorded" = $'needs\tserver-died waiter\tserver-died' ] ||
  fail "recorded '$recorded', not the waiter and the test that needs it as server-died"
echo "PASS: the waiter and the test that needs it ran again, and they alone"
