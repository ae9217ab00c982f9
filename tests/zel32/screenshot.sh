#!/usr/bin/env bash
# Photographs two copies of zel32 after an exchange, in the virtual desktop of the e2e suite,
# where Wine draws the captions.
# usage: screenshot.sh SUITE.exe DESKTOP-NAME OUTPUT.png
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 SUITE.exe DESKTOP-NAME OUTPUT.png" >&2; exit 2; }
suite=$1 desktop=$2 output=$3
launcher="$(dirname "${BASH_SOURCE[0]}")/../../cmake/wine-run.sh"
mkdir -p "$(dirname "$output")"
rm -f "$output"

coproc pair { "$launcher" "$suite" --child screenshot-pair; }
pair_pid=$pair_PID
# Closing its input lets the pair end, whatever happens here.
trap 'exec {pair[1]}>&- 2>/dev/null || true; wait "$pair_pid" 2>/dev/null || true' EXIT

read -r -t 120 word x y width height <&"${pair[0]}" || true
height=${height%$'\r'} # the C run time of the pair ends its lines with CR LF
if [ "${word:-}" != ready ]; then
  echo "screenshot: the two copies did not get ready" >&2
  exit 1
fi
window=$(xdotool search --limit 1 --name "^$desktop - Wine desktop\$")
import -window "$window" -crop "${width}x${height}+$x+$y" +repage "$output"
echo done >&"${pair[1]}"
exec {pair[1]}>&-
status=0
wait "$pair_pid" || status=$?
trap - EXIT
if [ "$status" -ne 0 ]; then
  echo "screenshot: the pair ended with status $status" >&2
  exit 1
fi
size=$(identify -format '%wx%h' "$output")
[ "$size" = "${width}x${height}" ] || { echo "screenshot: $output is $size" >&2; exit 1; }
echo "screenshot: $output"
