#!/usr/bin/env bash
# Builds everything and runs every test. Usage: scripts/test.sh [--asan]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(bash "$root/scripts/build.sh" "$@" | tail -n 1)
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
