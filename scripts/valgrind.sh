#!/usr/bin/env bash
# A short game under valgrind's memcheck: the first start (English chosen, the privacy notice
# confirmed, the first day's bonus collected), a few levels played
# through the driver's autoplay (hints, extra words, rewards), a scene change and the quit. Fails
# on any memory error or on memory definitely or indirectly lost at exit.
# Usage: scripts/valgrind.sh [levels (5)] [build directory, build/ by default]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
levels=${1:-5}
build=${2:-$root/build}
exe="$build/app/lexilink"
[ -x "$exe" ] || { echo "no executable at $exe: build first (scripts/build.sh)" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf '%s\n' '{"cmd":"advance","seconds":12}' '{"cmd":"tap","name":"Language_EN"}' '{"cmd":"tap","name":"OkButton"}' \
  '{"cmd":"advance","seconds":3}' '{"cmd":"tap","name":"ConfirmButton"}' '{"cmd":"tap","name":"DailyBonusBox2"}' \
  '{"cmd":"advance","seconds":6}' '{"cmd":"tap","name":"DailyBonusCollectButton"}' '{"cmd":"advance","seconds":3}' \
  "{\"cmd\":\"autoplay\",\"levels\":$levels,\"hintEvery\":2}" \
  '{"cmd":"load_scene","name":"Main_Grid_English"}' '{"cmd":"advance","seconds":1}' '{"cmd":"quit"}' >"$scratch/commands"
SDL_AUDIODRIVER=dummy LEXILINK_CONTENT_DIR="$root/content" LEXILINK_DATA_DIR="$scratch/data" \
  valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect \
  --errors-for-leak-kinds=definite,indirect --error-exitcode=99 --log-file="$scratch/valgrind.log" \
  "$exe" --driver --null-renderer <"$scratch/commands" >"$scratch/answers" 2>"$scratch/game.log" && status=0 || status=$?
grep -E 'ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|still reachable|in use at exit' "$scratch/valgrind.log" |
  sed 's/^==[0-9]*== *//'
played=$(grep -o '"played":[0-9]*' "$scratch/answers" | cut -d: -f2 || true)
echo "levels played: ${played:-none}"
if [ "$status" -ne 0 ] || [ "${played:-0}" != "$levels" ]; then
  echo "valgrind run failed (exit $status):" >&2
  tail -n 60 "$scratch/valgrind.log" >&2
  tail -n 20 "$scratch/game.log" >&2
  exit 1
fi
