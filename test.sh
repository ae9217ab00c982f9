#!/usr/bin/env bash
# Every test: installs what is missing, builds both architectures, runs all suites under Wine.
# usage: ./test.sh [ctest options...]    e.g. ./test.sh -L region
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$root"

scripts/setup.sh
echo "== build i686 (deliverable)"
scripts/build.sh i686
echo "== package"
scripts/package.sh
echo "== build x86_64 (tests)"
scripts/build.sh x86_64

source scripts/session.sh
session_start

echo "== tests"
ctest --test-dir build/x86_64 --output-on-failure --timeout 300 -j "$(nproc)" "$@"
