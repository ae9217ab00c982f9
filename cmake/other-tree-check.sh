#!/usr/bin/env bash
# Says whether the programs of another build tree, which some suites of this tree start or
# read, are there; those suites run only after this check passed (a ctest fixture).
# usage: cmake/other-tree-check.sh TREE FOLDER PROGRAM...
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 TREE FOLDER PROGRAM..." >&2; exit 2; }
tree=$1
folder=$2
shift 2
missing=()
for program in "$@"; do
  [ -f "$folder/$program" ] || missing+=("$program")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "other-tree-check: the suites that need the $tree tree do not run: ${missing[*]}" \
    "missing from $folder; build it first: scripts/build.sh $tree" >&2
  exit 1
fi
echo "other-tree-check: the $tree tree's programs are in $folder"
