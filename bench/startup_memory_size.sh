# Timed runs of the built executable, headless with the shipped content:
#  - start-up: from starting the process to its first drawn frame (the executable reports that
#    moment with --report-first-frame), on the real path: no --scene, so the game starts in its
#    start-up scene with the music on, as a player's start does. Held against the same executable
#    drawing one frame of the empty scene (--scene Empty), median of 15 runs each, alternated:
#    a returning English player (language chosen, privacy notice accepted, today's daily bonus
#    taken; data directory made once by a driver session, each run on its own copy), target 1.2 x;
#    the first start of a later day and a first start on an empty data directory, target 1.5 x.
#    Shown beside them: the English main screen started directly (--scene Main_Grid_English), the
#    figure earlier rounds were measured on, and the times to the process's exit; then the same
#    runs by CPU time to the first frame (the main thread's, and the whole process's), which a
#    busy host moves far less than the clock;
#  - peak resident memory of a run that plays 20 levels of the largest language through the driver;
#  - installed size: the stripped executable and the content of all fourteen languages.
# Usage: bench/startup_memory_size.sh [build directory, build/ by default] [runs, 15 by default]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-15}
exe="$build/app/lexilink"
[ -x "$exe" ] || { echo "no executable at $exe: build first (scripts/build.sh)" >&2; exit 1; }
content="$root/content"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_AUDIODRIVER=dummy LEXILINK_CONTENT_DIR="$content"

# One run on a copy of the data directory $2 (empty: a new one), in scene $1 (empty: the game's own
# start): "<ms to the first drawn frame> <ms to exit> <main thread's CPU ms to the first frame>
# <process's CPU ms to the first frame>".
run_ms() {
  local scene=$1 seed=${2:-} data="$scratch/data-$RANDOM$RANDOM"
  local start end report drawn cpu options=()
  [ -n "$scene" ] && options=(--scene "$scene")
  if [ -n "$seed" ]; then cp -r "$seed" "$data"; fi
  start=$(date +%s%6N)
  report=$(LEXILINK_DATA_DIR="$data" "$exe" --headless --frames 1 --report-first-frame "${options[@]}" 2>"$scratch/log")
  end=$(date +%s%6N)
  rm -rf "$data"
  drawn=$(sed -n 's/^first frame drawn at //p' <<<"$report")
  cpu=$(sed -n 's/^first frame CPU \([0-9]*\) us on the main thread, \([0-9]*\) us in the process$/\1 \2/p' <<<"$report")
  [ -n "$drawn" ] && [ -n "$cpu" ] ||
    { echo "the ${scene:-start-up} run reported no first frame" >&2; cat "$scratch/log" >&2; exit 1; }
  awk -v s="$start" -v d="$drawn" -v e="$end" -v c="$cpu" \
    'BEGIN { split(c, u, " "); printf "%.1f %.1f %.1f %.1f\n", (d - s) / 1000, (e - s) / 1000, u[1] / 1000, u[2] / 1000 }'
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
run_ms "" "$returning" >/dev/null
run_ms Main_Grid_English "$returning" >/dev/null
for series in empty real later first main; do : >"$scratch/$series"; done
for round in $(seq "$runs"); do
  # Alternated, the order turned each round, so a busy stretch of the host weighs on every series.
  order=(empty real later first main)
  shift_by=$(( round % ${#order[@]} ))
  for series in "${order[@]:$shift_by}" "${order[@]:0:$shift_by}"; do
    case $series in
      empty) run_ms Empty "$returning" ;;
      real) run_ms "" "$returning" ;;
      later) run_ms "" "$later_day" ;;
      first) run_ms "" ;;
      main) run_ms Main_Grid_English "$returning" ;;
    esac >>"$scratch/$series"
  done
done
empty_ms=$(column_median "$scratch/empty" 1)
ratio() { awk -v a="$1" -v b="$empty_ms" 'BEGIN { printf "%.2f", a / b }'; }
line() {  # series, label, target
  local ms
  ms=$(column_median "$scratch/$1" 1)
  echo "  $2: $ms ms, ratio $(ratio "$ms")${3:+ (target <= $3)}"
}
echo "start-up to the first drawn frame, median of $runs alternated runs, against the empty scene's ${empty_ms} ms:"
line real "the real start, a returning player (music on)" 1.2
line later "the real start, the first of a later day" 1.5
line first "the real start, a first start on an empty data directory" 1.5
line main "the English main screen started directly (--scene Main_Grid_English)"
echo "  to the process's exit: empty scene $(column_median "$scratch/empty" 2) ms, the real start $(column_median "$scratch/real" 2) ms"
# The same runs by CPU time to the first frame, which a busy host moves far less than the clock.
for column in 3 4; do
  empty_cpu=$(column_median "$scratch/empty" $column)
  what="main thread"; [ $column = 4 ] && what="whole process, workers included"
  echo "CPU time to the first drawn frame ($what), medians of the same runs, against the empty scene's ${empty_cpu} ms:"
  for series in real later first main; do
    case $series in
      real) label="the real start, a returning player" ;;
      later) label="the first of a later day" ;;
      first) label="a first start on an empty data directory" ;;
      main) label="the English main screen started directly" ;;
    esac
    cpu=$(column_median "$scratch/$series" $column)
    echo "  $label: $cpu ms, ratio $(awk -v a="$cpu" -v b="$empty_cpu" 'BEGIN { printf "%.2f", a / b }')"
  done
done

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
