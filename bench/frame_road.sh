#!/usr/bin/env bash
# The road a new player takes, timed frame by frame: launch, the loading scene, the language page,
# the privacy notice, the first day's bonus and the first levels, in every language, from an empty
# data directory, under the driver (music on, the dummy audio output). Each frame's CPU time on the
# main thread comes from the driver's `frames` command; input the driver hands over between frames
# counts in the frame after it. Prints the worst frame per language: with the null renderer
# (budget 8 ms) and drawn by the software renderer at 540 x 960 (budget 16.7 ms).
# Usage: bench/frame_road.sh [build directory (build/)] [levels (20)] [language codes (all fourteen)]
#                            [renderers ("null drawn")]
#   e.g. bench/frame_road.sh build 20 "EN UK" null
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
levels=${2:-20}
languages=${3:-"TR EN AZ RU ES PT YU BU Lİ MA AL FR HL UK"}
variants=${4:-"null drawn"}
exe="$build/app/lexilink"
[ -x "$exe" ] || { echo "no executable at $exe: build first (scripts/build.sh)" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_AUDIODRIVER=dummy LEXILINK_CONTENT_DIR="$root/content"

# One road: "<answers file>" of the driver session, on a new data directory.
road() {
  local code=$1 variant=$2 answers="$scratch/$code-$variant.answers"
  local options=(--headless --driver)
  [ "$variant" = null ] && options+=(--null-renderer)
  printf '%s\n' '{"cmd":"advance","seconds":12}' "{\"cmd\":\"tap\",\"name\":\"Language_$code\"}" \
    '{"cmd":"tap","name":"OkButton"}' '{"cmd":"advance","seconds":3}' '{"cmd":"tap","name":"ConfirmButton"}' \
    '{"cmd":"tap","name":"DailyBonusBox2"}' '{"cmd":"advance","seconds":6}' '{"cmd":"tap","name":"DailyBonusCollectButton"}' \
    '{"cmd":"advance","seconds":3}' '{"cmd":"frames"}' "{\"cmd\":\"autoplay\",\"levels\":$levels}" '{"cmd":"frames"}' \
    '{"cmd":"quit"}' |
    LEXILINK_DATA_DIR="$scratch/data-$code-$variant" "$exe" "${options[@]}" 2>"$scratch/$code-$variant.log" >"$answers"
  grep -q "\"played\":$levels," "$answers" ||
    { echo "the $code road ($variant) did not play $levels levels:" >&2; tail -c 600 "$answers" >&2; exit 1; }
  echo "$answers"
}

# "<worst ms> <frame> <p99 ms> <median ms> <frames> <worst wall ms>" from the last `frames` answer.
worst() {
  python3 - "$1" <<'PY'
import json, sys
answers = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8") if line.strip()]
start = [a for a in answers if "cpu" in a][0]
final = [a for a in answers if "cpu" in a][-1]
c = final["cpu"]
print(f'{c["maxMs"]:.2f} {c["maxFrame"]} {c["p99Ms"]:.2f} {c["medianMs"]:.2f} {final["count"]} {final["wall"]["maxMs"]:.2f} '
      f'{start["cpu"]["maxMs"]:.2f} {start["cpu"]["maxFrame"]}')
PY
}

for variant in $variants; do
  budget=8; [ $variant = drawn ] && budget=16.7
  label="null renderer"; [ $variant = drawn ] && label="software renderer, 540 x 960"
  echo "worst frame per language, launch to $levels levels ($label; budget $budget ms CPU):"
  printf '  %-4s %9s %7s %8s %8s %8s %10s %s\n' lang worst frame p99 median frames "wall max" "(before the levels: worst, frame)"
  over=0
  for code in $languages; do
    answers=$(road "$code" $variant)
    read -r max frame p99 median count wall startMax startFrame < <(worst "$answers")
    printf '  %-4s %6s ms %7s %5s ms %5s ms %8s %7s ms   (%s ms, frame %s)\n' "$code" "$max" "$frame" "$p99" "$median" \
      "$count" "$wall" "$startMax" "$startFrame"
    awk -v m="$max" -v b="$budget" 'BEGIN { exit !(m > b) }' && over=$((over + 1))
  done
  echo "  languages with a frame over budget: $over"
done
