#!/usr/bin/env bash
# The main job and the programs, for a person to use.
usage() {
  cat >&2 <<'TXT'
usage: ./run.sh COMMAND
  demo                   all three programs working together, with a screenshot (the main job)
  demo-i686              the same demo on the 32-bit programs, each second dialog copy a
                         64-bit one, zel32 with the real 16-bit ZEL16: here under the 32-bit
                         Wine where the kernel runs 32-bit code, else in the emulated machine
                         (its image: 10 to 20 min once); IPC_I686_RUNNER=host|guest forces one
  lumora                 the shared-memory dialog
  zel32                  the WM_COPYDATA dialog (run it twice for two copies that can talk)
  ostrel [message]       the named-pipe client (start a pipe server first)
  pipe-server [options]  the pipe server tool (--help lists its options)
  package                the 32-bit programs in a zip under build/dist/, for Windows
  bench [--arch i686]    the benchmarks, each against a baseline (i686: the 32-bit build, where
                         demo-i686 runs)
  soak                   the long form of the reliability tests
  pictures               draws the pictures of docs/pictures again from their sources
  coverage [ctest opts]  the suites' line and branch coverage of the programs and libraries,
                         from an instrumented x86_64 tree, as an HTML report
TXT
}
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$root"

[ $# -ge 1 ] || { usage; exit 2; }
command=$1
shift

bin=build/x86_64-release/bin
# Installs what is missing and builds, in Release, the programs and tools a person runs. The
# template Wine prefix is made meanwhile when it is missing.
prepare() {
  scripts/setup.sh
  source scripts/wine-env.sh
  wine_template_ensure &
  local template=$!
  scripts/build.sh x86_64-release \
    --target lumora --target zel32 --target ostrel \
    --target pipe-server --target zel16 --target winprobe
  wait "$template" || { echo "run: the Wine prefix could not be made" >&2; exit 1; }
}

# The programs a person starts share one prefix and so one wineserver, which ends by itself
# with the last of them: copies can talk to each other, and none stops another.
shared_prefix() {
  source scripts/wine-env.sh
  export WINEPREFIX=$WINE_HOME/programs
  wine_prefix_ensure
}

# Runs a dialog program on the user's display. With no display it starts, in a session of its
# own, in a virtual display, and a screenshot of it is written.
run_dialog() {
  local exe=$1 title=$2
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    shared_prefix
    exec "$WINE" "$bin/$exe"
  fi
  echo "run: no display here; starting $exe in a virtual display" >&2
  source scripts/session.sh
  session_start
  # A Wine virtual desktop draws the caption, which no window manager does here.
  "$WINE" explorer /desktop=Run,640x260 "$bin/$exe" >/dev/null 2>&1 &
  if ! "$WINE" "$bin/winprobe.exe" Run windows "$title" 1 >/dev/null; then
    echo "run: the window \"$title\" did not appear within 60 s" >&2
    exit 1
  fi
  mkdir -p build/screenshots
  local shot="build/screenshots/${exe%.exe}.png"
  import -window "$(xdotool search --name '^Run - Wine desktop$' | head -n 1)" "$shot"
  echo "run: screenshot written to $root/$shot"
}

case "$command" in
  demo) prepare; exec scripts/demo.sh --bin "$bin" "$@" ;;
  demo-i686)
    prepare
    scripts/build.sh i686 --target lumora --target zel32 --target ostrel \
      --target pipe-server --target zel16 --target zel16w16 --target winprobe
    exec scripts/i686.sh run --timeout 1200 -- scripts/demo.sh \
      --bin build/i686/bin --peer-bin "$bin" --win16 --out build/demo-i686 "$@"
    ;;
  lumora) prepare; run_dialog lumora.exe "File Mapping" ;;
  # Alone in a session of its own, the copy is the first one.
  zel32) prepare; run_dialog zel32.exe ZEL32_1 ;;
  ostrel | pipe-server)
    prepare
    shared_prefix
    exec "$WINE" "$bin/$command.exe" "$@"
    ;;
  package) exec scripts/package.sh "$@" ;;
  bench) exec scripts/bench.sh "$@" ;;
  soak) exec scripts/soak.sh "$@" ;;
  pictures) exec scripts/pictures.sh "$@" ;;
  coverage) exec scripts/coverage.sh "$@" ;;
  -h | --help | help) usage ;;
  *) usage; exit 2 ;;
esac
