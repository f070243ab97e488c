#!/usr/bin/env bash
# Configures (once) and builds incrementally. Usage: scripts/build.sh [--asan] [extra cmake -D options]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir="$root/build"
cmake_args=(-G Ninja)
if [ "${1:-}" = "--asan" ]; then
  shift
  build_dir="$root/build-asan"
  cmake_args+=(-DCMAKE_BUILD_TYPE=Debug -DLEXILINK_SANITIZE=ON -DLEXILINK_BENCH=OFF)
fi
cmake_args+=("$@")
if [ -n "${LEXILINK_WERROR:-}" ]; then
  cmake_args+=(-DLEXILINK_WERROR=ON)
fi
bash "$root/scripts/deps.sh" >&2
if [ ! -f "$build_dir/build.ninja" ] || [ $# -gt 0 ] || [ -n "${LEXILINK_WERROR:-}" ]; then
  cmake -S "$root" -B "$build_dir" "${cmake_args[@]}" >&2
fi
# A few jobs at a time: several builds often share one machine, and each compiler job
# of the test files needs about half a gigabyte. LEXILINK_JOBS overrides it.
jobs=${LEXILINK_JOBS:-$(( $(nproc 2>/dev/null || echo 2) < 4 ? $(nproc 2>/dev/null || echo 2) : 4 ))}
cmake --build "$build_dir" -j "$jobs" >&2
echo "$build_dir"
