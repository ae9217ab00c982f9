#!/usr/bin/env bash
# Draws the pictures of docs/pictures from their sources: each NAME.dot becomes NAME.svg beside
# it, drawn by graphviz's dot from Debian's packages. The same source and graphviz give the same
# file, so the suites compare the committed pictures with a fresh drawing.
# usage: scripts/pictures.sh [--out DIR]
#   --out DIR  draw into DIR instead of docs/pictures
set -euo pipefail
usage() {
  echo "usage: $0 [--out DIR]" >&2
  exit 2
}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$root/docs/pictures
case $# in
  0) ;;
  2) [ "$1" = --out ] || usage; mkdir -p "$2"; out=$(cd "$2" && pwd) ;;
  *) usage ;;
esac
cd "$root"
scripts/setup.sh

partial=
trap 'rm -f "$partial"' EXIT
for source in docs/pictures/*.dot; do
  name=$(basename "$source" .dot)
  # Written whole or not at all, also when two drawings run at once.
  partial=$(mktemp "$out/.$name.svg.XXXXXX")
  dot -Tsvg "$source" -o "$partial" ||
    { echo "pictures: dot could not draw $source (its message is above)" >&2; exit 1; }
  chmod 644 "$partial"
  mv "$partial" "$out/$name.svg"
  partial=
  echo "pictures: $out/$name.svg"
done
