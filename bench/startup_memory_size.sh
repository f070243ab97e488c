# Timed runs of the built executable, headless with the shipped content:
#  - start-up: from starting the process to its first drawn frame (the executable reports that
#    moment with --report-first-frame), the English main screen against the same executable drawing
#    one frame of the empty scene, median of 10 runs each, alternated. Each run gets its own copy of
#    one data directory: a returning English player's (language chosen, privacy notice accepted,
#    today's daily bonus taken), made once by a driver session, since the main screen is where such
#    a player's start lands. Shown beside it, not held to the target: the first start of a later day
#    (the daily bonus panel over the main screen) and a first start on an empty data directory
#    (the daily bonus and the privacy notice over it), and the times to the process's exit;
#  - peak resident memory of a run that plays 20 levels of the largest language through the driver;
#  - installed size: the stripped executable and the content of all fourteen languages.
# Usage: bench/startup_memory_size.sh [build directory, build/ by default]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
exe="$build/app/lexilink"
[ -x "$exe" ] || { echo "no executable at $exe: build first (scripts/build.sh)" >&2; exit 1; }
content="$root/content"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_AUDIODRIVER=dummy LEXILINK_CONTENT_DIR="$content"

# One run on a copy of the data directory $2 (empty: a new one): "<ms to the first drawn frame> <ms to exit>".
run_ms() {
  local scene=$1 seed=${2:-} data="$scratch/data-$RANDOM$RANDOM"
  local start end drawn
  if [ -n "$seed" ]; then cp -r "$seed" "$data"; fi
  start=$(date +%s%6N)
  drawn=$(LEXILINK_DATA_DIR="$data" "$exe" --headless --frames 1 --report-first-frame --scene "$scene" 2>"$scratch/log" |
          sed -n 's/^first frame drawn at //p')
  end=$(date +%s%6N)
  rm -rf "$data"
  [ -n "$drawn" ] || { echo "the $scene run reported no first frame" >&2; cat "$scratch/log" >&2; exit 1; }
  awk -v s="$start" -v d="$drawn" -v e="$end" 'BEGIN { printf "%.1f %.1f\n", (d - s) / 1000, (e - s) / 1000 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column_median() { cut -d' ' -f"$2" "$1" | median; }

# The returning player: English chosen on the language page, the privacy notice accepted, today's
# daily bonus collected.
returning="$scratch/returning"
printf '%s\n' '{"cmd":"advance","seconds":12}' '{"cmd":"tap","name":"Language_EN"}' '{"cmd":"tap","name":"OkButton"}' \
  '{"cmd":"advance","seconds":3}' '{"cmd":"tap","name":"ConfirmButton"}' '{"cmd":"tap","name":"DailyBonusBox2"}' \
  '{"cmd":"advance","seconds":6}' '{"cmd":"tap","name":"DailyBonusCollectButton"}' '{"cmd":"advance","seconds":3}' \
  '{"cmd":"state"}' '{"cmd":"quit"}' |
  LEXILINK_DATA_DIR="$returning" "$exe" --headless --driver 2>"$scratch/returning.log" >"$scratch/returning.answers"
grep -q '"screen":"main","language":"EN","popups":\[\]' "$scratch/returning.answers" ||
  { echo "could not make the returning player's data directory:" >&2; tail -n 3 "$scratch/returning.answers" >&2; exit 1; }
# The same player on a later day: the daily bonus was last taken on another day of the month.
later_day="$scratch/later-day"
cp -r "$returning" "$later_day"
today=$(date +%-d)
sed -i "s/\"DailyBonus_Day\": *[0-9]*/\"DailyBonus_Day\": $(( today % 28 + 1 ))/" "$later_day/prefs.json"

run_ms Empty "$returning" >/dev/null  # the first runs fill the file cache
run_ms Main_Grid_English "$returning" >/dev/null
: >"$scratch/empty" ; : >"$scratch/main" ; : >"$scratch/later" ; : >"$scratch/first"
for _ in $(seq 10); do
  run_ms Empty "$returning" >>"$scratch/empty"
  run_ms Main_Grid_English "$returning" >>"$scratch/main"
  run_ms Main_Grid_English "$later_day" >>"$scratch/later"
  run_ms Main_Grid_English >>"$scratch/first"
done
empty_ms=$(column_median "$scratch/empty" 1)
main_ms=$(column_median "$scratch/main" 1)
ratio() { awk -v a="$1" -v b="$empty_ms" 'BEGIN { printf "%.2f", a / b }'; }
echo "start-up to the first drawn frame, median of 10: empty scene ${empty_ms} ms, English main screen ${main_ms} ms," \
     "ratio $(ratio "$main_ms") (target <= 1.5)"
echo "  the first start of a later day (daily bonus panel over the main screen): $(column_median "$scratch/later" 1) ms," \
     "ratio $(ratio "$(column_median "$scratch/later" 1)")"
echo "  a first start on an empty data directory (daily bonus and privacy notice over it): $(column_median "$scratch/first" 1) ms," \
     "ratio $(ratio "$(column_median "$scratch/first" 1)")"
echo "  to the process's exit: empty scene $(column_median "$scratch/empty" 2) ms, main screen $(column_median "$scratch/main" 2) ms"

# The largest language by the size of its content folder.
largest=$(du -sb "$content"/languages/*/ | sort -n | tail -n 1 | awk '{ print $2 }')
locale=$(basename "$largest")
declare -A codes=([tr]=TR [en]=EN [az]=AZ [ru]=RU [es]=ES [pt]=PT [el]=YU [bg]=BU [lt]=Lİ [hu]=MA [de]=AL
                  [fr]=FR [nl]=HL [uk]=UK)
code=${codes[$locale]}
memory_run() {
  local data="$scratch/data-memory-$1"
  shift
  printf '%s\n' '{"cmd":"advance","seconds":12}' "{\"cmd\":\"tap\",\"name\":\"Language_$code\"}" \
    '{"cmd":"tap","name":"OkButton"}' '{"cmd":"advance","seconds":3}' '{"cmd":"tap","name":"ConfirmButton"}' \
    '{"cmd":"tap","name":"DailyBonusBox2"}' '{"cmd":"advance","seconds":6}' '{"cmd":"tap","name":"DailyBonusCollectButton"}' \
    '{"cmd":"advance","seconds":3}' '{"cmd":"autoplay","levels":20}' '{"cmd":"memory"}' '{"cmd":"quit"}' |
    LEXILINK_DATA_DIR="$data" "$exe" --headless --driver "$@" 2>"$scratch/memory.log" |
    tee "$scratch/memory.answers" | grep -o '"peakResidentBytes":[0-9]*' | cut -d: -f2
  grep -q '"played":20,' "$scratch/memory.answers" || { echo "the memory run did not play 20 levels" >&2; exit 1; }
}
for variant in drawn null; do
  if [ $variant = drawn ]; then peak=$(memory_run drawn); else peak=$(memory_run null --null-renderer); fi
  [ -n "$peak" ] || { echo "the memory run failed:" >&2; cat "$scratch/memory.log" >&2; exit 1; }
  echo "peak resident memory, 20 levels of $locale ($variant frames): $(( peak / 1048576 )) MB (target <= 120 MB)"
done

strip -o "$scratch/lexilink" "$exe"
exe_bytes=$(stat -c %s "$scratch/lexilink")
content_bytes=$(du -sb "$content" | awk '{ print $1 }')
content_disk=$(du -sk "$content" | awk '{ print $1 * 1024 }')
files=$(find "$content" -type f | wc -l)
mb() { awk -v b="$1" 'BEGIN { printf "%.1f MB", b / 1048576 }'; }
echo "installed size (fourteen languages): executable $(mb "$exe_bytes") stripped, content $(mb "$content_bytes")" \
     "in $files files ($(mb "$content_disk") on this file system), $(mb $((exe_bytes + content_bytes))) in all;" \
     "the shared libraries are the system's ($(ldd "$exe" | wc -l) of them)"
