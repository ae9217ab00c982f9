#!/usr/bin/env bash
# Configures and builds one tree of the project.
# usage: scripts/build.sh TREE [--target NAME]... [cmake options...]
#   x86_64          Debug build with the suites (assertions on); its resource suites read the
#                   i686 tree's programs too
#   i686            Release build of the deliverable, warnings as errors, with the suites, so
#                   the files that ship are the ones tested
#   x86_64-release  Release build of the programs a person runs, and of the benchmarks
#   i686-release    the deliverable's Release build with the benchmarks instead of the suites,
#                   which the emulated machine runs (scripts/bench.sh --arch i686)
#   x86_64-clang    the x86_64 tree built with Clang, warnings as errors, benchmarks too; its
#                   resource suites read the i686-clang tree's programs
#   i686-clang      the i686 tree built with Clang, warnings as errors, benchmarks too
#   x86_64-coverage the x86_64 Debug build with the suites, every object instrumented for
#                   GCC's coverage counts, which each program writes after its static
#                   destructors and on abort too (scripts/coverage.sh)
#   --target NAME   builds NAME (and what it needs) only; repeatable; default: everything
# A tree is configured again whenever its options differ from the last configuration. Two
# builds of one tree wait for each other. The build's output goes to build/TREE.log; the
# warnings and, on failure, the end of it are shown.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
trees="x86_64|i686|x86_64-release|i686-release|x86_64-clang|i686-clang|x86_64-coverage"
usage() { echo "usage: $0 $trees [--target NAME]... [cmake options...]" >&2; }
[ $# -ge 1 ] || { usage; exit 2; }
tree=$1
shift
case "$tree" in
  x86_64) toolchain=x86_64
    options=(-DCMAKE_BUILD_TYPE=Debug -DIPC_TESTS=ON -DIPC_I686_BIN="$root/build/i686/bin") ;;
  i686) toolchain=i686
    options=(-DCMAKE_BUILD_TYPE=Release -DIPC_TESTS=ON -DIPC_WERROR=ON -DIPC_SUITE_PER_PROCESS=ON) ;;
  x86_64-release) toolchain=x86_64; options=(-DCMAKE_BUILD_TYPE=Release -DIPC_TESTS=OFF -DIPC_BENCH=ON) ;;
  i686-release) toolchain=i686
    options=(-DCMAKE_BUILD_TYPE=Release -DIPC_TESTS=OFF -DIPC_BENCH=ON -DIPC_WERROR=ON) ;;
  x86_64-clang) toolchain=x86_64-clang
    options=(-DCMAKE_BUILD_TYPE=Debug -DIPC_TESTS=ON -DIPC_BENCH=ON -DIPC_WERROR=ON
      -DIPC_I686_BIN="$root/build/i686-clang/bin") ;;
  i686-clang) toolchain=i686-clang
    options=(-DCMAKE_BUILD_TYPE=Release -DIPC_TESTS=ON -DIPC_BENCH=ON -DIPC_WERROR=ON
      -DIPC_SUITE_PER_PROCESS=ON) ;;
  x86_64-coverage) toolchain=x86_64
    options=(-DCMAKE_BUILD_TYPE=Debug -DIPC_TESTS=ON -DIPC_COVERAGE=ON) ;;
  *) echo "build: unknown tree '$tree'" >&2; usage; exit 2 ;;
esac
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --target)
      [ $# -ge 2 ] || { usage; exit 2; }
      targets+=("$2")
      shift 2
      ;;
    *) options+=("$1"); shift ;;
  esac
done
options=(-G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$toolchain.cmake" "${options[@]}")
dir="$root/build/$tree"
log="$root/build/$tree.log"
mkdir -p "$root/build"

exec 9>"$root/build/$tree.lock"
if ! flock -n 9; then
  echo "build: another build of $tree is running; waiting for it to end" >&2
  flock 9
fi

# Shows the log's warnings, and on failure its end, then says which step failed.
report() {
  grep -E ': warning:' "$log" >&2 || true
  if [ "$2" -ne 0 ]; then
    tail -n 40 "$log" >&2
    echo "build: $tree: $1 failed (status $2); the whole output is in $log" >&2
    exit 1
  fi
}

# The options of the last configuration, one a line; cmake keeps cached values that a later
# call leaves out, so a tree whose options changed is configured afresh.
stamp="$dir/build-options.txt"
if [ ! -f "$dir/build.ninja" ] || [ "$(printf '%s\n' "${options[@]}")" != "$(cat "$stamp" 2>/dev/null)" ]; then
  [ ! -f "$stamp" ] || echo "build: $tree: the options differ from the last ones; configuring afresh" >&2
  rm -f "$dir/CMakeCache.txt" "$stamp"
  status=0
  cmake -S "$root" -B "$dir" "${options[@]}" >"$log" 2>&1 9>&- || status=$?
  report configuring "$status"
  printf '%s\n' "${options[@]}" >"$stamp"
fi

# The time a step took in the last large build of this tree, in ms, on this machine's cores.
rate_file="$dir/ms-per-step.txt"
# Regenerates first when a CMakeLists.txt changed, so that the count below is the real one.
status=0
ninja -C "$dir" build.ninja >"$log" 2>&1 9>&- || status=$?
report configuring "$status"
steps=$(ninja -C "$dir" -n "${targets[@]}" 2>/dev/null | grep -c '^\[' || true)
if [ "$steps" -gt 0 ]; then
  rate=$(cat "$rate_file" 2>/dev/null || echo 1000)
  echo "build: $tree: ${targets[*]:-everything} ($steps step$([ "$steps" -eq 1 ] || echo s), about $((steps * rate / 1000 + 1)) s)" >&2
  started=$(date +%s%3N)
  status=0
  cmake --build "$dir" -j "$(nproc)" ${targets[@]:+--target "${targets[@]}"} >"$log" 2>&1 9>&- || status=$?
  report building "$status"
  took=$(($(date +%s%3N) - started))
  [ "$steps" -lt 20 ] || echo $((took / steps)) >"$rate_file"
  echo "build: $tree: done in $(((took + 500) / 1000)) s" >&2
fi
