#!/usr/bin/env bash
# The pictures in docs/pictures are the ones their sources draw: scripts/pictures.sh draws them
# afresh into a folder of the test's own, and each must equal the committed one byte for byte,
# with no source left without its picture and no picture without its source.
# usage: tests/docs/pictures_test.sh
set -euo pipefail
[ $# -eq 0 ] || { echo "usage: $0" >&2; exit 2; }
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $1" >&2
  exit 1
}

status=0
scripts/pictures.sh --out "$work/drawn" >"$work/pictures.txt" 2>&1 || status=$?
[ "$status" -eq 0 ] ||
  { cat "$work/pictures.txt" >&2; fail "scripts/pictures.sh ended with status $status"; }

committed=$(cd docs/pictures && ls -- *.svg)
drawn=$(cd "$work/drawn" && ls -- *.svg)
[ "$committed" = "$drawn" ] ||
  fail "docs/pictures holds "$'\n'"$committed"$'\n'"and its sources draw"$'\n'"$drawn"

stale=()
for svg in $drawn; do
  cmp -s "docs/pictures/$svg" "$work/drawn/$svg" || stale+=("$svg")
done
if [ ${#stale[@]} -gt 0 ]; then
  diff -u "docs/pictures/${stale[0]}" "$work/drawn/${stale[0]}" | head -n 20 >&2 || true
  fail "out of date with their sources: ${stale[*]} (./run.sh pictures draws them again)"
fi
echo "PASS: $(tr '\n' ' ' <<<"$drawn")drawn from their sources as committed"
