#!/usr/bin/env bash
# Every test: installs what is missing, builds, and runs all suites under Wine: the x86_64 build
# here, the same suites on the x86_64 build of Clang (x86_64-clang), and the i686 build (the
# deliverable) beside them under this machine's 32-bit Wine where the kernel runs 32-bit code,
# else after them in the emulated machine (scripts/i686.sh).
usage() {
  cat >&2 <<'TXT'
usage: ./test.sh [--arch x86_64|x86_64-clang|i686] [ctest options...]    e.g. ./test.sh -L region
  The ctest options apply to each architecture; --arch runs one alone. x86_64-clang builds
  both trees of Clang, and runs the x86_64 suites on its x86_64 one. Each i686 GoogleTest
  suite runs as one test, all its cases in one process; each case of the x86_64 suites is a
  test of its own. IPC_I686_RUNNER=host|guest forces where the i686 suites run; in the
  emulated machine, the tests labelled "host" (they compile at test time) stay here.
TXT
}
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$root"

arches=(x86_64 x86_64-clang i686)
while [ $# -gt 0 ]; do
  case "$1" in
    --arch)
      case "${2:-}" in
        x86_64 | x86_64-clang | i686) arches=("$2") ;;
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
  [ -z "${i686_pid:-}" ] || kill "$i686_pid" 2>/dev/null || true
  wait
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

declare -A passed failed skipped why
# No test runs again here: cmake/gtest-run.sh runs a suite once more only when the platform
# ended it, recognised by its signature, and lists it in this file of its architecture.
retries() { echo "$work/platform-retries-$1"; }

# counts ARCH LOG...: adds up ctest's closing lines; a log without one means ctest did not end.
counts() {
  local arch=$1 log line
  shift
  passed[$arch]=0
  failed[$arch]=0
  skipped[$arch]=0
  for log in "$@"; do
    line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
    if [ -n "$line" ]; then
      local bad total
      bad=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$line")
      total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
      # ctest counts a skipped test among the passed ones; here it is neither.
      local skips
      skips=$(grep -cE '^[[:space:]]+[0-9]+ - .* \(Skipped\)$' "$log" || true)
      passed[$arch]=$((passed[$arch] + total - bad - skips))
      failed[$arch]=$((failed[$arch] + bad))
      skipped[$arch]=$((skipped[$arch] + skips))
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

# suites_here TREE [ctest options...]: the x86_64 suites of build/TREE, here, in a Wine session
# of their own whose server is watched (scripts/ctest-in-session.sh), and their counts; their
# output goes to $work/TREE.log.
suites_here() {
  local tree=$1 again
  shift
  IPC_PLATFORM_RETRIES=$(retries "$tree") scripts/ctest-in-session.sh test \
    --test-dir "build/$tree" --output-on-failure --timeout 300 -j "$(nproc)" "$@" 2>&1 |
    tee "$work/$tree.log" || true
  counts "$tree" "$work/$tree.log"
  # Tests that a server's death failed and that then passed in a new session.
  again=$(grep -c $'\tserver-died$' "$(retries "$tree")" 2>/dev/null || true)
  passed[$tree]=$((passed[$tree] + ${again:-0}))
  failed[$tree]=$((failed[$tree] - ${again:-0}))
}

scripts/setup.sh
i686_path=
if wants i686; then
  if i686_path=$(scripts/i686.sh path); then
    if [ "$i686_path" = guest ]; then
      # The first build of the machine's image takes minutes: it overlaps the builds and the
      # x86_64 suites.
      scripts/guest.sh image > >(tee "$work/image.log" >&2) 2>&1 &
      image_pid=$!
    fi
  else
    why[i686]="it has nowhere to run (see the line above)"
  fi
fi

# Both trees are built side by side, whichever architecture runs: the x86_64 suites check the
# deliverable's files, and the i686 mixed suites start the x86_64 programs as their peers.
echo "== build i686 (deliverable, then its package) and x86_64 (tests), side by side"
(scripts/build.sh i686 && scripts/package.sh) >"$work/build-i686.log" 2>&1 &
build_i686=$!
x86_64_built=0
scripts/build.sh x86_64 >"$work/build-x86_64.log" 2>&1 && x86_64_built=1
i686_built=0
wait "$build_i686" && i686_built=1
cat "$work/build-i686.log" "$work/build-x86_64.log"
[ "$i686_built" -eq 1 ] || why[i686]="its build or its package failed (see above)"
if [ "$x86_64_built" -eq 0 ]; then
  why[x86_64]="its build failed (see above)"
  ! wants i686 || echo "test.sh: the x86_64 build failed; the i686 mixed suites will miss their peers" >&2
fi

# On this machine the i686 suites run beside the x86_64 ones, in a session of their own; their
# output is shown once they end.
i686_pid=
if wants i686 && [ "$i686_built" -eq 1 ] && [ "$i686_path" = host ]; then
  echo "== tests i686, under this machine's 32-bit Wine, beside the x86_64 suites"
  scripts/i686.sh run --path host --timeout 2400 -- env IPC_PLATFORM_RETRIES="$(retries i686)" \
    ctest --test-dir build/i686 --output-on-failure --timeout 300 -j "$(nproc)" "$@" \
    >"$work/i686.log" 2>&1 &
  i686_pid=$!
fi

if wants x86_64 && [ "$x86_64_built" -eq 1 ]; then
  echo "== tests x86_64"
  suites_here x86_64 "$@"
fi

# The second compiler: the x86_64-clang tree's resource suites read the i686-clang programs.
if wants x86_64-clang; then
  echo "== build i686-clang and x86_64-clang (Clang)"
  if scripts/build.sh i686-clang && scripts/build.sh x86_64-clang; then
    echo "== tests x86_64-clang"
    suites_here x86_64-clang "$@"
  else
    why[x86_64-clang]="a build of Clang failed (see above)"
  fi
fi

if [ -n "$i686_pid" ]; then
  echo "== tests i686, under this machine's 32-bit Wine (run beside the x86_64 suites)"
  wait "$i686_pid" || true
  cat "$work/i686.log"
  echo "(every suite's whole output: build/i686/Testing/Temporary/LastTest.log)"
  counts i686 "$work/i686.log"
elif wants i686 && [ "$i686_built" -eq 1 ] && [ "$i686_path" = guest ]; then
  # First, so that the log of ctest's last run in the tree is the machine's.
  echo "== tests i686 that compile at test time, here"
  ctest --test-dir build/i686 --output-on-failure -L '^host$' "$@" 2>&1 |
    tee "$work/i686-host.log" || true
  echo "== tests i686, in the emulated machine"
  if wait "$image_pid"; then
    image_pid=
    mapfile -d '' -t guest_args < <(guest_ctest_args "$@")
    scripts/i686.sh run --path guest --timeout 2400 -- env IPC_PLATFORM_RETRIES="$(retries i686)" \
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
  if [ "${skipped[$arch]:-0}" -gt 0 ]; then
    echo "  skipped, each with its reason in the output above: ${skipped[$arch]}"
  fi
  [ "${failed[$arch]}" -eq 0 ] || status=1
done
exit "$status"
