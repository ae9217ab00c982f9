#!/usr/bin/env bash
# Configures and builds one architecture of the project.
# usage: scripts/build.sh x86_64|i686|x86_64-release [extra cmake options...]
#   x86_64          Debug build with the suites (assertions on); its resource suites read the
#                   i686 tree's programs too
#   i686            Release build of the deliverable, warnings as errors, with the suites, so
#                   the files that ship are the ones tested
#   x86_64-release  Release build for benchmarks and measurements
# A tree is configured again when an option differs from its cache.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: $0 x86_64|i686|x86_64-release [cmake options...]" >&2; exit 2; }
tree=$1
shift
case "$tree" in
  x86_64) arch=x86_64
    options=(-DCMAKE_BUILD_TYPE=Debug -DIPC_TESTS=ON -DIPC_I686_BIN="$root/build/i686/bin") ;;
  i686) arch=i686; options=(-DCMAKE_BUILD_TYPE=Release -DIPC_TESTS=ON -DIPC_WERROR=ON) ;;
  x86_64-release) arch=x86_64; options=(-DCMAKE_BUILD_TYPE=Release -DIPC_TESTS=OFF -DIPC_BENCH=ON) ;;
  *) echo "build: unknown tree '$tree'" >&2; exit 2 ;;
esac
dir="$root/build/$tree"
options=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch.cmake" "${options[@]}" "$@")

# Whether the tree exists with every -DNAME=VALUE option in its cache; an option of any other
# form cannot be compared, so it always configures again.
configured() {
  [ -f "$dir/build.ninja" ] && [ -f "$dir/CMakeCache.txt" ] || return 1
  local option name value
  for option in "${options[@]}"; do
    [[ "$option" == -D*=* ]] || return 1
    name=${option#-D}
    value=${name#*=}
    name=${name%%=*}
    name=${name%%:*}
    [ "$(sed -n "s/^$name:[A-Z]*=//p" "$dir/CMakeCache.txt")" = "$value" ] || return 1
  done
}

if ! configured; then
  cmake -S "$root" -B "$dir" -G Ninja -Wno-dev "${options[@]}" >/dev/null ||
    { echo "build: configuring $dir failed (cmake's messages above)" >&2; exit 1; }
fi
cmake --build "$dir" || { echo "build: building $dir failed (compiler messages above)" >&2; exit 1; }
