#!/usr/bin/env bash
# Every test: installs what is missing, builds both architectures, runs all suites under Wine.
# usage: ./test.sh [ctest options...]    e.g. ./test.sh -L region
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$root"

scripts/setup.sh
echo "== build i686 (deliverable)"
scripts/build.sh i686
echo "== build x86_64 (tests)"
scripts/build.sh x86_64

source scripts/wine-env.sh
source scripts/xvfb.sh
cleanup() {
  wine_server_stop
  xvfb_stop
}
trap cleanup EXIT
trap 'exit 130' INT TERM

xvfb_start
wine_prefix_ensure
wine_server_start

echo "== tests"
ctest --test-dir build/x86_64 --output-on-failure --timeout 300 -j "$(nproc)" "$@"
