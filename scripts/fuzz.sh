#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for a bounded time on its
# seed corpus: the committed seeds in fuzz/seeds/<target>/ plus real files of the shipped content.
# Usage: scripts/fuzz.sh [seconds per target (10)] [target names …]
# A crash leaves its input in build-fuzz/findings/<target>/ and fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
shift || true
build_dir="$root/build-fuzz"
jobs=${LEXILINK_JOBS:-$(( $(nproc 2>/dev/null || echo 2) < 4 ? $(nproc 2>/dev/null || echo 2) : 4 ))}
cmake_args=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXILINK_FUZZ=ON -DLEXILINK_BENCH=OFF)
[ -n "${LEXILINK_WERROR:-}" ] && cmake_args+=(-DLEXILINK_WERROR=ON)
bash "$root/scripts/deps.sh" >&2
if [ ! -f "$build_dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" "${cmake_args[@]}" >&2
fi
cmake --build "$build_dir" -j "$jobs" --target lexilink_fuzzers >&2

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in "$root"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

# Real files of the content as seeds: level files of a few languages and of the daily puzzles,
# the start of every word file (whole ones would make each input megabytes long), and the
# smallest pictures.
content_seeds() {
  local target=$1 out=$2
  case $target in
    level_file_fuzz)
      for locale in en tr ru el lt; do
        find "$root/content/languages/$locale/levels" -name '*.json' | sort | sed -n '1p;50p;400p;2200p' |
          while read -r f; do cp "$f" "$out/$locale-$(basename "$(dirname "$f")")-$(basename "$f")"; done
        find "$root/content/languages/$locale/daily" -name '*.json' | sort | sed -n '1,2p' |
          while read -r f; do cp "$f" "$out/$locale-daily-$(basename "$f")"; done
      done ;;
    word_file_fuzz)
      for words in "$root"/content/languages/*/words.txt; do
        head -n 200 "$words" >"$out/$(basename "$(dirname "$words")")-words.txt"
      done ;;
    png_decoder_fuzz)
      find "$root/content" -name '*.png' -size -3k -printf '%s\t%p\n' | sort -n | sed -n '1,6p' | cut -f 2 |
        while read -r f; do cp "$f" "$out/content-$(basename "$f" | tr ' ' '-')"; done ;;
  esac
}

failed=0
for target in "${targets[@]}"; do
  exe="$build_dir/fuzz/$target"
  [ -x "$exe" ] || { echo "no fuzz target $target" >&2; exit 1; }
  seeds="$build_dir/seeds/$target" corpus="$build_dir/corpus/$target" findings="$build_dir/findings/$target"
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus" "$findings"
  [ -d "$root/fuzz/seeds/$target" ] && cp "$root/fuzz/seeds/$target"/* "$seeds"/
  content_seeds "$target" "$seeds"
  echo "== $target: ${seconds}s from $(ls "$seeds" | wc -l) seeds"
  if ! "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" "$seeds" >"$build_dir/$target.log" 2>&1; then
    echo "$target found a fault; its input is in $findings/:" >&2
    tail -n 40 "$build_dir/$target.log" >&2
    failed=1
  else
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$build_dir/$target.log" | tr '\n' ' '
    echo
  fi
done
exit $failed
