#!/usr/bin/env bash
# Line and branch coverage of the product folders by the x86_64 suites: builds the instrumented
# tree build/x86_64-coverage, runs its suites in a Wine session of its own, and writes an HTML
# report to build/coverage/html, a picture of its first page (build/coverage/index.png), and one
# line per folder on stdout:
#   coverage FOLDER lines=L% branches=B%
# usage: scripts/coverage.sh [ctest options...]    e.g. scripts/coverage.sh -L region
# The status is 0 only when every suite passed and every count was written.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
case "${1:-}" in -h | --help) echo "usage: $0 [ctest options...]" >&2; exit 2 ;; esac

folders=(lumora zel32 ostrel framework win32 runtime)
tree=build/x86_64-coverage
out=build/coverage
# The build's objects and the programs' count files sit in the tree: two runs of it at once
# would count each other's processes.
mkdir -p build
exec 8>build/coverage.lock
if ! flock -n 8; then
  echo "coverage: another coverage run is going on; waiting for it to end" >&2
  flock 8
fi

scripts/setup.sh 8>&-
scripts/setup.sh coverage 8>&-
scripts/build.sh x86_64-coverage 8>&- || { echo "coverage: the build failed" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out"
find "$tree" -name '*.gcda' -delete
errors=$root/$out/gcov-errors.txt
retries=$root/$out/platform-retries.txt
: >"$errors"

# The Windows programs write each count file at the path the compiler gave it, /work/...,
# which from another drive than Z: (the Unix root) would name a folder of that drive. Each
# process merges its counts into the file under a lock; a merge that fails says so in the
# error file instead of the process's own error output, which the e2e suites do not show.
echo "== suites of $tree" >&2
status=0
(
  source scripts/session.sh
  trap session_stop EXIT
  session_start
  GCOV_PREFIX=Z: GCOV_ERROR_FILE="Z:$errors" IPC_PLATFORM_RETRIES=$retries \
    ctest --test-dir "$tree" --output-on-failure --timeout 300 -j 8 \
    -E '^(side_by_side|package)$' "$@"
) >"$out/ctest.log" 2>&1 8>&- || status=$?
grep -E '^[0-9]+% tests passed|^The following tests FAILED|^[[:space:]]+[0-9]+ - ' \
  "$out/ctest.log" >&2 || true
if [ "$status" -ne 0 ]; then
  echo "coverage: some suites failed (status $status); their output is in $out/ctest.log" >&2
fi
if [ -s "$retries" ]; then
  echo "coverage: passed after a platform retry: $(cut -f1 "$retries" | paste -sd ';' -)" >&2
fi
if [ -s "$errors" ]; then
  echo "coverage: some counts were not written:" >&2
  head -n 20 "$errors" >&2
  status=1
fi

echo "== report" >&2
# Runs one step of the report; a failure says which.
step() {
  local what=$1
  shift
  "$@" || { echo "coverage: $what failed; the counts of the run are in $tree" >&2; exit 1; }
}
lcov_options=(--quiet --gcov-tool "$root/scripts/coverage-gcov.sh" --rc lcov_branch_coverage=1)
# Debian's lcov 1.16 warns of its own subroutines on every call (Perl 5.36).
lcov() {
  command lcov "${lcov_options[@]}" "$@" 2> >(grep -v ' redefined at /usr/bin/geninfo' >&2)
}
# The files no process ran count too, at zero, from their notes alone.
step "reading the notes" lcov --capture --initial --directory "$tree" \
  --output-file "$out/initial.info"
step "reading the counts" lcov --capture --directory "$tree" --output-file "$out/run.info"
step "adding the counts" lcov --add-tracefile "$out/initial.info" --add-tracefile "$out/run.info" \
  --output-file "$out/all.info"
# Headers reached through the tree's links (cmake's expose_folders) are named by their real path.
sed -E "s|^SF:$root/$tree/exposed/[^/]+/|SF:$root/|" "$out/all.info" >"$out/named.info"
patterns=()
for folder in "${folders[@]}"; do patterns+=("$root/$folder/*"); done
step "taking the product folders" lcov --extract "$out/named.info" "${patterns[@]}" \
  --output-file "$out/merged.info"
# Adding merges the records of one file, which the renaming may have doubled.
step "merging the renamed files" lcov --add-tracefile "$out/merged.info" \
  --output-file "$out/coverage.info"
step "writing the HTML report" genhtml --quiet --branch-coverage --prefix "$root" \
  --title "x86_64 suites" --output-directory "$out/html" "$out/coverage.info"

awk -v root="$root/" -v order="${folders[*]}" '
  /^SF:/ { folder = substr($0, 4 + length(root)); sub(/\/.*/, "", folder) }
  /^LF:/ { lf[folder] += substr($0, 4) }
  /^LH:/ { lh[folder] += substr($0, 4) }
  /^BRF:/ { bf[folder] += substr($0, 5) }
  /^BRH:/ { bh[folder] += substr($0, 5) }
  function percent(hit, found) { return found ? sprintf("%.1f%%", 100 * hit / found) : "n/a" }
  END {
    n = split(order, names, " ")
    for (i = 1; i <= n; ++i)
      printf "coverage %s lines=%s branches=%s\n", names[i], percent(lh[names[i]], lf[names[i]]),
        percent(bh[names[i]], bf[names[i]])
  }' "$out/coverage.info"
# The renderer's Qt draws off screen, and wants a runtime folder of its own user.
mkdir -m 700 "$out/runtime"
if ! XDG_RUNTIME_DIR="$root/$out/runtime" QT_QPA_PLATFORM=offscreen wkhtmltoimage --quiet \
  --width 1000 --enable-local-file-access "file://$root/$out/html/index.html" "$out/index.png"; then
  echo "coverage: the picture of the report could not be drawn" >&2
  status=1
fi
echo "coverage: the report is $root/$out/html/index.html, its picture $root/$out/index.png" >&2
exit "$status"
