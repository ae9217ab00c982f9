#!/usr/bin/env bash
# The pictures in docs/pictures are the ones their sources draw: scripts/pictures.sh draws them
# afresh into a folder of the test's own, and each must equal the committed one byte for byte,
# with no source left without its picture and no picture without its source.
# usage: tests/docs/pictures_test.sh
set -euo pipefail
[ $# -eq 0 ] || { echo "usage: $0" >&2; exit 2; }
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
drawn=$(mktemp -d)
trap 'rm -rf "$drawn"' EXIT

status=0
log=$(scripts/pictures.sh --out "$drawn" 2>&1) || status=$?
if [ "$status" -ne 0 ]; then
  printf '%s\nFAIL: scripts/pictures.sh ended with status %s\n' "$log" "$status" >&2
  exit 1
fi

committed_names=$(cd docs/pictures && ls -- *.svg)
drawn_names=$(cd "$drawn" && ls -- *.svg)
if [ "$committed_names" != "$drawn_names" ]; then
  printf 'FAIL: docs/pictures holds\n%s\nand its sources draw\n%s\n' \
    "$committed_names" "$drawn_names" >&2
  exit 1
fi

stale=()
for svg in $drawn_names; do
  cmp -s "docs/pictures/$svg" "$drawn/$svg" || stale+=("$svg")
done
if [ ${#stale[@]} -gt 0 ]; then
  diff -u "docs/pictures/${stale[0]}" "$drawn/${stale[0]}" | head -n 20 >&2 || true
  echo "FAIL: out of date with their sources: ${stale[*]} (./run.sh pictures draws them again)" >&2
  exit 1
fi
echo "PASS: $(tr '\n' ' ' <<<"$drawn_names")drawn from their sources as committed"
