#!/usr/bin/env bash
# Runs a program of the x86_64 build under Wine in the project's prefix.
# usage: cmake/wine-run.sh program.exe [arguments...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/wine-env.sh"
wine_prefix_ensure
exec "$WINE" "$@"
