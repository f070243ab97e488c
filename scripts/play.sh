#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to the game (for example --headless).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(bash "$root/scripts/build.sh" | tail -n 1)
exec "$build_dir/app/lexilink" "$@"
