#!/usr/bin/env bash
# Builds the release tree with the benchmarks and runs them under Wine, one after another.
# Each prints its table and a line "bench NAME ratio=R goal=G met|missed" (or value=V unit=U).
usage() {
  cat >&2 <<'TXT'
usage: scripts/bench.sh [--arch x86_64|i686] [name...]    e.g. scripts/bench.sh region
  name          runs bench_NAME*.exe only (default: every benchmark the build lists)
  --arch x86_64 the 64-bit Release build, here (the default)
  --arch i686   the 32-bit Release build, the deliverable, where scripts/i686.sh runs it:
                here under the 32-bit Wine with all the rounds, or in the emulated machine
                with half of them (BENCH_ROUNDS_PERCENT)
  --run TREE    runs the benchmarks of build/TREE, built already, in this Wine session (what
                the i686 run does on its path: the emulated machine has no compiler)
Environment: BENCH_CPU=N runs Wine and every program on CPU N (default: the last one),
BENCH_CPU=all lets them spread; BENCH_LIMIT=S stops a benchmark after S seconds (default 900,
3600 in the emulated machine); BENCH_ROUNDS_PERCENT=P runs P % of each benchmark's rounds;
BENCH_LOOK_MS=M pauses M ms between two looks at another process's control (default 1).
TXT
}
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

arch=x86_64
run_tree=
while [ $# -gt 0 ]; do
  case "$1" in
    --arch)
      case "${2:-}" in
        x86_64 | i686) arch=$2 ;;
        *) echo "bench: unknown architecture '${2:-}'" >&2; usage; exit 2 ;;
      esac
      shift 2
      ;;
    --run)
      [ -n "${2:-}" ] || { usage; exit 2; }
      run_tree=$2
      shift 2
      ;;
    -h | --help) usage; exit 0 ;;
    -*) echo "bench: unknown option '$1'" >&2; usage; exit 2 ;;
    *) break ;;
  esac
done

if [ -z "$run_tree" ]; then
  scripts/setup.sh
  tree=$arch-release
  echo "== build $tree (benchmarks)"
  scripts/build.sh "$tree"
  if [ "$arch" = i686 ]; then
    path=$(scripts/i686.sh path)
    percent=${BENCH_ROUNDS_PERCENT:-100}
    limit=${BENCH_LIMIT:-900}
    where="under this machine's 32-bit Wine"
    if [ "$path" = guest ]; then
      scripts/setup.sh guest
      # Each program starts tens of times slower in the emulated machine than here.
      percent=${BENCH_ROUNDS_PERCENT:-50}
      limit=${BENCH_LIMIT:-3600}
      where="in the emulated machine"
    fi
    echo "== benchmarks of build/$tree $where, $percent % of the rounds"
    exec scripts/i686.sh run --path "$path" --timeout 7200 -- env BENCH_ROUNDS_PERCENT="$percent" \
      BENCH_LIMIT="$limit" BENCH_LOOK_MS="${BENCH_LOOK_MS:-1}" ${BENCH_CPU:+BENCH_CPU="$BENCH_CPU"} \
      scripts/bench.sh --run "$tree" "$@"
  fi
  run_tree=$tree
fi

tree_dir=build/$run_tree
bin=$tree_dir/bin
[ -f "$tree_dir/benchmarks.txt" ] ||
  { echo "bench: $tree_dir/benchmarks.txt is missing: build the tree first (scripts/build.sh $run_tree)" >&2; exit 1; }
# The build lists its benchmarks, so a stale .exe left in bin/ is never run.
mapfile -t listed <"$tree_dir/benchmarks.txt"
programs=()
for exe in "${listed[@]}"; do
  if [ $# -eq 0 ]; then
    programs+=("$bin/$exe")
  else
    for pattern in "$@"; do
      case "$exe" in bench_"$pattern"*) programs+=("$bin/$exe"); break ;; esac
    done
  fi
done
[ ${#programs[@]} -gt 0 ] || { echo "bench: no benchmark matches '$*'" >&2; exit 2; }

# On one CPU a hand-over between processes is a plain switch; across CPUs it waits for the
# other CPU to wake, which in a virtual machine costs from a few to 150 us and comes and goes
# with the load of everything else, so the figures would jump between two levels.
cpus=$(nproc)
cpu=${BENCH_CPU:-$((cpus - 1))}
if [ "$cpu" != all ]; then
  taskset -pc "$cpu" $$ >/dev/null
  echo "== benchmarks on CPU $cpu (BENCH_CPU=all to spread them)"
fi
limit=${BENCH_LIMIT:-900}
[[ "$limit" =~ ^[1-9][0-9]*$ ]] || { echo "bench: BENCH_LIMIT must be a number of seconds, not '$limit'" >&2; exit 2; }
echo "== machine: $(uname -m), $cpus CPUs, $(uptime | sed 's/.*load/load/')"

source scripts/session.sh
session_start
echo "== $("$WINE" --version), each benchmark stopped after $limit s"

# The whole output is kept beside the build, for docs/benchmarks.md and for comparisons.
log=$tree_dir/bench.log
: >"$log"
failed=()
for exe in "${programs[@]}"; do
  name=$(basename "$exe" .exe)
  # The benchmark and the programs it starts share one virtual desktop: without a window
  # manager, Wine waits 2 s for each X window that a program closes.
  if ! cmake/wine-app-desktop.sh "$name.exe" Bench 1280x1024; then
    echo "bench: $name: its virtual desktop could not be set in $WINEPREFIX's registry" >&2
    failed+=("$name")
    continue
  fi
  status=0
  timeout --kill-after=10 "$limit" "$WINE" "$exe" </dev/null | tr -d '\r' | tee -a "$log" ||
    status=${PIPESTATUS[0]}
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "bench: $name: stopped after its time limit of $limit s (BENCH_LIMIT); its programs are ended with the session's server" |
      tee -a "$log" >&2
    # What it started still runs and would disturb the next benchmark.
    wine_server_stop
    wine_server_start
    failed+=("$name")
  elif [ "$status" -ne 0 ]; then
    echo "bench: $name: ended with status $status" | tee -a "$log" >&2
    failed+=("$name")
  fi
done

echo
echo "== summary"
grep '^bench ' "$log" || true
met=$(grep -c '^bench .* met$' "$log" || true)
missed=$(grep -c '^bench .* missed$' "$log" || true)
reference=$(grep -c '^bench .* reference$' "$log" || true)
echo "bench: $met met, $missed missed, $reference reference, ${#failed[@]} failed${failed:+ (${failed[*]})}"
[ ${#failed[@]} -eq 0 ]
