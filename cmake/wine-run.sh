#!/usr/bin/env bash
# Runs a program under Wine in the project's prefix (x86_64 here, either build in the guest).
# usage: cmake/wine-run.sh program.exe [arguments...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/wine-env.sh"
wine_prefix_ensure
exec "$WINE" "$@"
