#!/usr/bin/env bash
# Every test: installs what is missing, builds, and runs all suites under Wine: the x86_64 build
# here, then the i686 build (the deliverable) in the emulated machine of scripts/guest.sh.
usage() {
  cat >&2 <<'TXT'
usage: ./test.sh [--arch x86_64|i686] [ctest options...]    e.g. ./test.sh -L region
  The ctest options apply to each architecture; --arch runs one alone. Tests labelled "host"
  compile at test time: the machine has no compiler, so they run here for i686 too.
  In the emulated machine each i686 GoogleTest suite runs as one test, all its cases in one
  process; here each case of the x86_64 suites is a test of its own.
TXT
}
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$root"

arches=(x86_64 i686)
while [ $# -gt 0 ]; do
  case "$1" in
    --arch)
      case "${2:-}" in
        x86_64 | i686) arches=("$2") ;;
        *) usage; exit 2 ;;
      esac
      shift 2
      ;;
    *) break ;;
  esac
done
wants() { [[ " ${arches[*]} " == *" $1 "* ]]; }

# In the checkout, which the emulated machine shares, so that its suites can write here too.
mkdir -p "$root/build/test-runs"
work=$(mktemp -d "$root/build/test-runs/XXXXXX")
image_pid=
cleanup() {
  [ -z "$image_pid" ] || kill "$image_pid" 2>/dev/null || true
  wait
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

declare -A passed failed why
# No test runs again here: cmake/gtest-run.sh runs a suite once more only when the platform
# ended it, recognised by its signature, and lists it in this file of its architecture.
retries() { echo "$work/platform-retries-$1"; }

# counts ARCH LOG...: adds up ctest's closing lines; a log without one means ctest did not end.
counts() {
  local arch=$1 log line
  shift
  passed[$arch]=0
  failed[$arch]=0
  for log in "$@"; do
    line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
    if [ -n "$line" ]; then
      local bad total
      bad=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$line")
      total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
      passed[$arch]=$((passed[$arch] + total - bad))
      failed[$arch]=$((failed[$arch] + bad))
    elif ! grep -q '^No tests were found' "$log"; then
      why[$arch]="ctest did not finish (its output is above)"
    fi
  done
  if [ -z "${why[$arch]:-}" ] && [ $((passed[$arch] + failed[$arch])) -eq 0 ]; then
    why[$arch]="no test ran"
  fi
}

# The machine has no compiler, so the tests labelled host stay here. ctest runs only tests that
# every -LE leaves out, so the label joins each exclusion given rather than adding its own.
guest_ctest_args() {
  local args=() joined=0
  while [ $# -gt 0 ]; do
    case "$1" in
      -LE | --label-exclude) args+=("$1" "(${2:-})|^host\$"); joined=1; shift 2 || shift ;;
      *) args+=("$1"); shift ;;
    esac
  done
  [ "$joined" -eq 1 ] || args+=(-LE '^host$')
  printf '%s\0' "${args[@]}"
}

scripts/setup.sh
if wants i686; then
  # The first build of the machine's image takes minutes: it overlaps the builds and x86_64 tests.
  scripts/guest.sh image > >(tee "$work/image.log" >&2) 2>&1 &
  image_pid=$!
fi
# Built for either architecture: the x86_64 suites check the deliverable's files too.
i686_built=0
echo "== build i686 (deliverable)"
if scripts/build.sh i686; then
  # The package's programs are run by the i686 suites.
  echo "== package"
  if scripts/package.sh; then i686_built=1; else why[i686]="the package could not be made (see above)"; fi
else
  why[i686]="its build failed (see above)"
fi

if wants x86_64; then
  echo "== build x86_64 (tests)"
  if scripts/build.sh x86_64; then
    echo "== tests x86_64"
    IPC_PLATFORM_RETRIES=$(retries x86_64) scripts/ctest-in-session.sh test \
      --test-dir build/x86_64 --output-on-failure --timeout 300 -j "$(nproc)" "$@" 2>&1 |
      tee "$work/x86_64.log" || true
    counts x86_64 "$work/x86_64.log"
    # Tests that a server's death failed and that then passed in a new session.
    again=$(grep -c $'\tserver-died$' "$(retries x86_64)" 2>/dev/null || true)
    passed[x86_64]=$((passed[x86_64] + ${again:-0}))
    failed[x86_64]=$((failed[x86_64] - ${again:-0}))
  else
    why[x86_64]="its build failed (see above)"
  fi
fi

# The i686 mixed suites start the x86_64 tree's programs as their 64-bit peers; a failed build
# shows in their results.
if wants i686 && ! wants x86_64; then
  echo "== build x86_64 (the 64-bit peers of the i686 mixed suites)"
  scripts/build.sh x86_64 ||
    echo "test.sh: the x86_64 build failed; the mixed suites will miss their peers" >&2
fi

if wants i686 && [ "$i686_built" -eq 1 ]; then
  # First, so that the log of ctest's last run in the tree is the machine's.
  echo "== tests i686 that compile at test time, here"
  ctest --test-dir build/i686 --output-on-failure -L '^host$' "$@" 2>&1 |
    tee "$work/i686-host.log" || true
  echo "== tests i686, in the emulated machine"
  if wait "$image_pid"; then
    image_pid=
    mapfile -d '' -t guest_args < <(guest_ctest_args "$@")
    scripts/guest.sh run --timeout 2400 -- env IPC_PLATFORM_RETRIES="$(retries i686)" \
      ctest --test-dir build/i686 --output-on-failure --timeout 900 -j 2 "${guest_args[@]}" \
      2>&1 | tee "$work/i686-guest.log" || true
    echo "(every suite's whole output: build/i686/Testing/Temporary/LastTest.log)"
    counts i686 "$work/i686-guest.log" "$work/i686-host.log"
  else
    image_pid=
    why[i686]="the emulated machine's image could not be built:"$'\n'"$(cat "$work/image.log")"
  fi
fi

echo "== summary"
status=0
for arch in "${arches[@]}"; do
  if [ -n "${why[$arch]:-}" ]; then
    echo "$arch: not run: ${why[$arch]}"
    passed[$arch]=0
    failed[$arch]=1
  fi
done
for arch in "${arches[@]}"; do
  echo "$arch: ${passed[$arch]} passed, ${failed[$arch]} failed"
  if [ -s "$(retries "$arch")" ]; then
    echo "  passed after a platform retry: $(sed -E 's/\t(.*)/ (\1)/' "$(retries "$arch")" |
      sort | paste -sd ';' - | sed 's/;/; /g')"
  fi
  [ "${failed[$arch]}" -eq 0 ] || status=1
done
exit "$status"
