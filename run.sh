#!/usr/bin/env bash
# The main job. usage: ./run.sh demo
set -euo pipefail
echo "usage: ./run.sh demo | lumora | zel32 | ostrel [message] | pipe-server [options]" >&2
echo "run: the programs are not built yet" >&2
exit 2
