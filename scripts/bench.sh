#!/usr/bin/env bash
# Builds the release tree with the benchmarks and runs them under Wine, one after another.
# Each prints its table and a line "bench NAME ratio=R goal=G met|missed" (or value=V unit=U).
# usage: scripts/bench.sh [name...]    e.g. scripts/bench.sh region   (runs bench_region*.exe)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

scripts/setup.sh
echo "== build x86_64-release (benchmarks)"
scripts/build.sh x86_64-release

bin=build/x86_64-release/bin
patterns=("$@")
[ ${#patterns[@]} -gt 0 ] || patterns=("")
programs=()
for pattern in "${patterns[@]}"; do
  for exe in "$bin"/bench_"$pattern"*.exe; do
    [ -f "$exe" ] && programs+=("$exe")
  done
done
[ ${#programs[@]} -gt 0 ] || { echo "bench: no benchmark matches '$*'" >&2; exit 2; }

source scripts/wine-env.sh
source scripts/xvfb.sh
cleanup() {
  wine_server_stop
  xvfb_stop
}
trap cleanup EXIT
trap 'exit 130' INT TERM

xvfb_start
wine_prefix_ensure
wine_server_start

log=$(mktemp)
failed=()
for exe in "${programs[@]}"; do
  name=$(basename "$exe" .exe)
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
rm -f "$log"
echo "bench: $met met, $missed missed, $reference reference, ${#failed[@]} failed${failed:+ (${failed[*]})}"
[ ${#failed[@]} -eq 0 ]
