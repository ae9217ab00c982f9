#!/usr/bin/env bash
# The package as a Windows user gets it: made by ./run.sh package and unzipped into a fresh
# folder, it holds exactly the three programs, the three peer tools and README.txt; the programs
# are stripped, pass the deliverable's own checks of headers and resources (the suites of
# BIN_DIR, reading the unzipped files; the 16-bit ZEL16's NE file too), and README.txt is UTF-8
# text with Windows line ends naming every program.
# usage: tests/commands/package_test.sh BIN_DIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BIN_DIR" >&2; exit 2; }
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
bin=$(cd "$1" && pwd)
cd "$root"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $1" >&2
  exit 1
}

status=0
./run.sh package >"$work/package.txt" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$work/package.txt" >&2; fail "./run.sh package ended with status $status"; }
zip=$(sed -n 's/^package: //p' "$work/package.txt")
# The programs' version resources say 1.0.0.1.
[ "$zip" = build/dist/ipcdemos-1.0.0.1.zip ] || fail "the package is \"$zip\""
echo "package: $zip"

mkdir "$work/unzipped"
(cd "$work/unzipped" && cmake -E tar xf "$root/$zip")
files=$(cd "$work/unzipped" && find . -type f | sort)
expected=$(printf './%s\n' README.txt lumora.exe ostrel.exe tools/pipe-server.exe tools/zel16.exe \
  tools/zel16w16.exe zel32.exe)
[ "$files" = "$expected" ] || fail "the package holds:"$'\n'"$files"

objdump=$(sed -n 's/^CMAKE_OBJDUMP:FILEPATH=//p' build/i686/CMakeCache.txt)
for exe in lumora.exe zel32.exe ostrel.exe tools/pipe-server.exe tools/zel16.exe; do
  "$objdump" -t "$work/unzipped/$exe" | grep -qx 'no symbols' || fail "$exe is not stripped"
done

# The suites read the programs of PROGRAMS_DIR, one folder: the tools are put beside the others.
mkdir "$work/programs"
cp "$work"/unzipped/*.exe "$work"/unzipped/tools/*.exe "$work/programs/"
for suite in deliverable_image_tests dialog_resources_tests \
  ostrel_resources_tests win16_image_tests; do
  status=0
  PROGRAMS_DIR="Z:$work/programs" "$root/cmake/wine-run.sh" "$bin/$suite.exe" </dev/null |
    tr -d '\r' >"$work/$suite.txt" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || ! grep -q '^\[  PASSED  \] [1-9]' "$work/$suite.txt"; then
    cat "$work/$suite.txt" >&2
    fail "$suite, reading the unzipped programs, did not pass (status $status)"
  fi
  echo "$suite on the package: $(grep '^\[  PASSED  \]' "$work/$suite.txt")"
done

readme=$work/unzipped/README.txt
[ "$(head -c 3 "$readme")" = $'\xef\xbb\xbf' ] || fail "README.txt has no UTF-8 byte order mark"
iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null || fail "README.txt is not UTF-8"
! grep -qv $'\r$' "$readme" || fail "README.txt has lines without a Windows line end"
! grep -q '<!--' "$readme" || fail "README.txt carries README.md's markers"
for name in lumora.exe zel32.exe ostrel.exe 'tools\pipe-server.exe' 'tools\zel16.exe' \
  'tools\zel16w16.exe'; do
  grep -qF "$name" "$readme" || fail "README.txt does not name $name"
done
echo "PASS: $(tr '\n' ' ' <<<"$files")"
