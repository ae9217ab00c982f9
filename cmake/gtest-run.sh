#!/usr/bin/env bash
# Runs a GoogleTest executable under Wine: all its cases, or those its arguments select. It
# passes only when the program ends with status 0 and reports its cases passed: a program that
# could not run at all (Wine's 64-bit loader given a 32-bit file) also ends with status 0,
# silently, and one that ends before it prints anything would leave no word of why it failed.
# Listing the cases (--gtest_list_tests) runs the program as it is, again only after it ended
# with a failure before printing anything (silent-start below), twice at most.
#
# A run that the platform ended, recognised by its signature, runs again, twice at most; any
# other failure is final at once. The signatures:
#   x-error       the X server refused one of Wine's requests ("X Error of failed request"),
#                 which ends the process; only when no case has failed before it (seen in the
#                 emulated machine: X_CreateGC, BadMatch)
#   silent-start  the program ended before printing its first line, with a failure or with
#                 status 0 (Wine ended it during its start: seen once or twice in a full
#                 run under load)
#   no-desktop    Wine says that the explorer of the desktop did not start, and the windows
#                 of that desktop were not made (seen: the explorer died at its start, unable
#                 to map the shared user data, c0000018; the run's later cases failed alike)
# Each retry is said on stderr, and, when IPC_PLATFORM_RETRIES names a file, a line
# "NAME<tab>SIGNATURE" is added to it for every run that passed only after one.
# The program finds the file that its output, standard error included, is copied to as it comes
# in IPC_RUN_LOG: the Wine traces of the programs it starts go to its standard error, and a
# suite reads them back there.
# A run that passed with every case skipped says so ("skipped every case"): where the whole
# program is one ctest test, that line makes it a skip rather than a pass.
# usage: cmake/gtest-run.sh program.exe [arguments...]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 program.exe [arguments...]" >&2; exit 2; }
launcher="$(dirname "${BASH_SOURCE[0]}")/wine-run.sh"
for argument in "${@:2}"; do
  [ "$argument" = --gtest_list_tests ] || continue
  for try in 1 2 3; do
    set +e
    listing=$("$launcher" "$@")
    status=$?
    set -e
    # Status 0 with no output is a program that does not run here: its caller says so.
    if [ "$status" -eq 0 ] || [ -n "$listing" ] || [ "$try" -eq 3 ]; then
      break
    fi
    echo "gtest-run: listing the cases of ${1##*/} ended with status $status before printing" \
      "anything, a failure of the platform (silent-start): listing them again" >&2
  done
  if [ "$try" -gt 1 ] && [ "$status" -eq 0 ] && [ -n "${IPC_PLATFORM_RETRIES:-}" ]; then
    printf '%s\tsilent-start\n' "${1##*/} listing" >>"$IPC_PLATFORM_RETRIES"
  fi
  [ -z "$listing" ] || printf '%s\n' "$listing"
  exit "$status"
done
log=$(mktemp)
trap 'rm -f "$log"' EXIT
program=${1##*/}
name=${program%.exe}
for argument in "${@:2}"; do
  case "$argument" in --gtest_filter=*) name+=" ${argument#--gtest_filter=}" ;; esac
done

# The platform's signature of a failed run, or nothing when the failure may be ours.
platform_signature() {
  if [ ! -s "$log" ]; then
    echo silent-start
  elif grep -q '^X Error of failed request' "$log" && ! grep -q '^\[  FAILED  \]' "$log"; then
    echo x-error
  elif grep -q 'nodrv_CreateWindow L"The explorer process failed to start."' "$log"; then
    echo no-desktop
  fi
}

passed() { grep -Eq '^\[  PASSED  \] [0-9]+ tests?\.' "$log"; }

tries=3
signatures=()
for try in $(seq "$tries"); do
  set +e
  IPC_RUN_LOG=$log "$launcher" "$@" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  set -e
  if [ "$status" -eq 0 ] && passed; then
    break
  fi
  signature=$(platform_signature)
  if [ -z "$signature" ] || [ "$try" -eq "$tries" ]; then
    if [ "$status" -ne 0 ]; then
      echo "gtest-run: $program ended with status $status${signature:+ ($signature)}" >&2
      exit "$status"
    fi
    echo "gtest-run: $program reported no result${signature:+ ($signature)}: it did not run its cases" >&2
    exit 1
  fi
  signatures+=("$signature")
  echo "gtest-run: $program ended with status $status and no result, a failure of the platform ($signature): running it again" >&2
done
if [ ${#signatures[@]} -gt 0 ] && [ -n "${IPC_PLATFORM_RETRIES:-}" ]; then
  printf '%s\t%s\n' "$name" "$(IFS=,; echo "${signatures[*]}")" >>"$IPC_PLATFORM_RETRIES"
fi
if grep -q '^\[  PASSED  \] 0 tests\.' "$log" && grep -q '^\[  SKIPPED \]' "$log"; then
  echo "gtest-run: $program skipped every case"
fi
