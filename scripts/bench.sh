#!/usr/bin/env bash
# Builds the release tree with the benchmarks and runs them under Wine, one after another.
# Each prints its table and a line "bench NAME ratio=R goal=G met|missed" (or value=V unit=U).
# usage: scripts/bench.sh [name...]    e.g. scripts/bench.sh region   (runs bench_region*.exe)
# BENCH_CPU=N runs Wine and every program on CPU N (default: the last one); BENCH_CPU=all
# lets them spread over all CPUs.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

scripts/setup.sh
echo "== build x86_64-release (benchmarks)"
scripts/build.sh x86_64-release

bin=build/x86_64-release/bin
# The build lists its benchmarks, so a stale .exe left in bin/ is never run.
mapfile -t listed <build/x86_64-release/benchmarks.txt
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
cpu=${BENCH_CPU:-$(($(nproc) - 1))}
if [ "$cpu" != all ]; then
  taskset -pc "$cpu" $$ >/dev/null
  echo "== benchmarks on CPU $cpu (BENCH_CPU=all to spread them)"
fi

source scripts/session.sh
session_start

# The whole output is kept beside the build, for docs/benchmarks.md and for comparisons.
log=build/x86_64-release/bench.log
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
  if ! "$WINE" "$exe" </dev/null | tr -d '\r' | tee -a "$log"; then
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
