#!/usr/bin/env bash
# Configures and builds one architecture of the project.
# usage: scripts/build.sh x86_64|i686|x86_64-release [extra cmake options...]
#   x86_64          Debug build that the tests run (assertions on), with the suites
#   i686            Release build of the deliverable, warnings as errors, no suites
#   x86_64-release  Release build for benchmarks and measurements
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: $0 x86_64|i686|x86_64-release [cmake options...]" >&2; exit 2; }
tree=$1
shift
case "$tree" in
  x86_64) arch=x86_64; options=(-DCMAKE_BUILD_TYPE=Debug -DIPC_TESTS=ON) ;;
  i686) arch=i686; options=(-DCMAKE_BUILD_TYPE=Release -DIPC_TESTS=OFF -DIPC_WERROR=ON) ;;
  x86_64-release) arch=x86_64; options=(-DCMAKE_BUILD_TYPE=Release -DIPC_TESTS=OFF -DIPC_BENCH=ON) ;;
  *) echo "build: unknown tree '$tree'" >&2; exit 2 ;;
esac
dir="$root/build/$tree"
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch.cmake" "${options[@]}" "$@" >/dev/null
fi
cmake --build "$dir"
