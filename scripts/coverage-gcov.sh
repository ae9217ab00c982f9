#!/usr/bin/env bash
# The gcov that lcov runs for scripts/coverage.sh: MinGW-w64's, which reads the tree's notes.
# Two things lcov 1.16 cannot do with it are done here: it finds no version in its version line
# ("gcov (GCC) 12-win32"), and it counts as a branch each call that can throw: its edge taken
# only by a thrown exception and the ordinary edge beside it, no decision of the code. The
# report leaves both out, as lcov does with gcov's text output.
# usage: scripts/coverage-gcov.sh GCOV-ARGUMENTS...
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 GCOV-ARGUMENTS..." >&2; exit 2; }
gcov=x86_64-w64-mingw32-gcov
case "$1" in
  -v | --version) "$gcov" --version | sed -E '1s/ ([0-9]+)-[a-z0-9]+$/ \1.0.0/'; exit ;;
esac
"$gcov" "$@"
# lcov reads every JSON output in its working folder, one flat object per branch, the call's
# ordinary edge right before its exception edge.
edge='\{[^{}]*"fallthrough": true[^{}]*\}, \{[^{}]*"throw": true[^{}]*\}'
for json in *.gcov.json.gz; do
  [ -e "$json" ] || continue
  zcat "$json" | sed -E "s/, $edge//g; s/$edge(, )?//g" | gzip >"$json.new"
  mv "$json.new" "$json"
done
