#!/usr/bin/env bash
# The main job and the programs, for a person to use.
usage() {
  cat >&2 <<'TXT'
usage: ./run.sh COMMAND
  demo                   all three programs working together, with a screenshot (the main job)
  lumora                 the shared-memory dialog
  zel32                  the WM_COPYDATA dialog (run it twice for two copies that can talk)
  ostrel [message]       the named-pipe client (start a pipe server first)
  pipe-server [options]  the pipe server tool (--help lists its options)
  bench                  the benchmarks, each against a baseline
  soak                   the long form of the reliability tests
TXT
}
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$root"

[ $# -ge 1 ] || { usage; exit 2; }
command=$1
shift

# Installs what is missing and builds the programs and tools, showing progress.
prepare() {
  echo "run: checking packages (the first run installs them: a few minutes)" >&2
  scripts/setup.sh
  echo "run: building" >&2
  scripts/build.sh x86_64 >/dev/null
  cmake --build build/x86_64 --target lumora zel32 ostrel pipe-server zel16 winprobe | tail -n 1 >&2
}

# Runs a dialog program on the user's display, or in a virtual one with a screenshot.
run_dialog() {
  local exe=$1 title=$2
  source scripts/wine-env.sh
  wine_prefix_ensure
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec "$WINE" "build/x86_64/bin/$exe"
  fi
  source scripts/xvfb.sh
  echo "run: no display here; starting $exe in a virtual display" >&2
  trap 'wine_server_stop; xvfb_stop' EXIT
  xvfb_start
  # A Wine virtual desktop draws the caption, which no window manager does here.
  "$WINE" explorer /desktop=Run,640x260 "build/x86_64/bin/$exe" >/dev/null 2>&1 &
  if ! "$WINE" build/x86_64/bin/winprobe.exe Run windows "$title" 1 >/dev/null; then
    echo "run: the window \"$title\" did not appear" >&2
    exit 1
  fi
  mkdir -p build/screenshots
  local shot="build/screenshots/${exe%.exe}.png"
  import -window "$(xdotool search --name '^Run - Wine desktop$' | head -n 1)" "$shot"
  echo "run: screenshot written to $root/$shot"
}

case "$command" in
  demo) prepare; exec scripts/demo.sh "$@" ;;
  lumora) prepare; run_dialog lumora.exe "File Mapping" ;;
  # Alone in a new virtual display, the copy is the first one.
  zel32) prepare; run_dialog zel32.exe ZEL32_1 ;;
  ostrel | pipe-server)
    prepare
    source scripts/wine-env.sh
    wine_prefix_ensure
    exec "$WINE" "build/x86_64/bin/$command.exe" "$@"
    ;;
  bench) exec scripts/bench.sh "$@" ;;
  soak) exec scripts/soak.sh "$@" ;;
  -h | --help | help) usage ;;
  *) usage; exit 2 ;;
esac
