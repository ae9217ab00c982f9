#!/usr/bin/env bash
# The package's programs at work: the package is unzipped into a fresh folder and the demo runs
# on its programs and tools, with the probe from PROBE_DIR. Its programs are 32-bit, so this
# runs where those run, in the 32-bit guest:
#   scripts/guest.sh run -- tests/commands/package_run_test.sh build/i686/bin
# usage: tests/commands/package_run_test.sh PROBE_DIR [ZIP]   (default: the package in build/dist)
set -euo pipefail
[ $# -eq 1 ] || [ $# -eq 2 ] || { echo "usage: $0 PROBE_DIR [ZIP]" >&2; exit 2; }
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
probe=$(realpath "$1/winprobe.exe")
if [ $# -eq 2 ]; then
  zip=$(realpath "$2")
else
  zip=$(find "$root/build/dist" -maxdepth 1 -name 'ipcdemos-*.zip' 2>/dev/null)
  [ -n "$zip" ] || { echo "FAIL: no package in build/dist: ./run.sh package makes it" >&2; exit 1; }
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/unzipped" "$work/bin"
(cd "$work/unzipped" && cmake -E tar xf "$zip")
for exe in lumora.exe zel32.exe ostrel.exe tools/pipe-server.exe tools/zel16.exe; do
  [ -f "$work/unzipped/$exe" ] || { echo "FAIL: the package has no $exe" >&2; exit 1; }
  ln -s "$work/unzipped/$exe" "$work/bin/"
done
ln -s "$probe" "$work/bin/winprobe.exe"
"$root/scripts/demo.sh" --bin "$work/bin" --out "$work/out"
