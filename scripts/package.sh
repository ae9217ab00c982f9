#!/usr/bin/env bash
# Builds the deliverables (32-bit x86, Release) and writes build/dist/ipcdemos-VERSION.zip:
# lumora.exe, zel32.exe and ostrel.exe stripped, the peer tools pipe-server.exe and zel16.exe
# (stripped) and the 16-bit zel16w16.exe (an NE file with no symbols, as assembled) in tools\,
# and README.txt, the parts of README.md marked for it, in UTF-8 with a byte order
# mark and Windows line ends. VERSION is the file version of the programs' version resources;
# build/dist holds the newest package only.
# usage: scripts/package.sh
set -euo pipefail
[ $# -eq 0 ] || { echo "usage: $0" >&2; exit 2; }
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

programs=(lumora zel32 ostrel)
tools=(pipe-server zel16)
# Beside them the 16-bit ZEL16, which no strip tool reads.
win16_tools=(zel16w16)

# FILEVERSION 1, 0, 0, 1 -> 1.0.0.1; both dialog programs carry one, and they must agree.
versions=$(sed -En 's/^FILEVERSION +([0-9]+), *([0-9]+), *([0-9]+), *([0-9]+).*/\1.\2.\3.\4/p' \
  lumora/lumora.rc zel32/zel32.rc | sort -u)
if [ "$(wc -l <<<"$versions")" -ne 1 ] || [ -z "$versions" ]; then
  echo "package: the version resources of lumora.rc and zel32.rc disagree or are missing:" \
    "'$versions'" >&2
  exit 1
fi
version=$versions

scripts/setup.sh
targets=()
for name in "${programs[@]}" "${tools[@]}" "${win16_tools[@]}"; do
  targets+=(--target "$name")
done
scripts/build.sh i686 "${targets[@]}"

stage=$(mktemp -d)
partial=
trap 'rm -rf "$stage" $partial' EXIT
strip=$(sed -n 's/^CMAKE_STRIP:FILEPATH=//p' build/i686/CMakeCache.txt)
[ -x "$strip" ] || { echo "package: no strip tool in build/i686's configuration" >&2; exit 1; }
mkdir "$stage/tools"
files=(README.txt)
for name in "${programs[@]}"; do files+=("$name.exe"); done
for name in "${tools[@]}"; do files+=("tools/$name.exe"); done
for file in "${files[@]:1}"; do
  "$strip" --strip-all -o "$stage/$file" "build/i686/bin/$(basename "$file")"
done
for name in "${win16_tools[@]}"; do
  cp "build/i686/bin/$name.exe" "$stage/tools/"
  files+=("tools/$name.exe")
done

grep -q '^<!-- package:begin -->$' README.md ||
  { echo "package: README.md has no part marked for the package" >&2; exit 1; }
{
  printf '\xef\xbb\xbf'
  echo "ipcdemos $version: three small 32-bit Windows programs that pass data between processes"
  echo
  sed -n '/^<!-- package:begin -->$/,/^<!-- package:end -->$/p' README.md | grep -v '^<!-- package:'
} | sed 's/$/\r/' >"$stage/README.txt"

mkdir -p build/dist
zip=build/dist/ipcdemos-$version.zip
(cd "$stage" && cmake -E tar cf package.zip --format=zip -- "${files[@]}")
# Written whole or not at all, also when two packages are made at once.
partial=$zip.$$
cp "$stage/package.zip" "$partial"
mv "$partial" "$zip"
find build/dist -maxdepth 1 -name 'ipcdemos-*.zip' ! -name "${zip##*/}" -delete
echo "package: $zip"
(cd "$stage" && ls -l "${files[@]}" | awk '{ printf "  %8d  %s\n", $5, $NF }')
