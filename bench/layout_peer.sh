#!/usr/bin/env bash
# The layout tool against a peer, the npm package cwg 0.2.2 (a crossword layout generator), on the
# same 100 letter sets drawn from the English word file, each on one core:
#  - layouts per second of each, over the time spent laying out (the tool times each set; the peer
#    is timed around each call, after a round to warm its JIT up), median of 5 rounds;
#  - the tool's quality figures (median density, crossings per word, share with a loop);
#  - how a whole run of the tool divides between laying out and the rest (reading the sets,
#    writing the layouts, the process's start), on the sets repeated 50 times.
# The peer is installed outside the checkout, e.g.  npm install --prefix /tmp/cwg-peer cwg@0.2.2
# Usage: bench/layout_peer.sh [build directory (build/)] [peer package folder (/tmp/cwg-peer/node_modules/cwg)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
peer=${2:-/tmp/cwg-peer/node_modules/cwg}
tool="$build/tools/layout"
[ -x "$tool" ] || { echo "no layout tool at $tool: build first (scripts/build.sh)" >&2; exit 1; }
[ -f "$peer/package.json" ] || { echo "no cwg at $peer: npm install --prefix /tmp/cwg-peer cwg@0.2.2" >&2; exit 1; }
command -v node >/dev/null || { echo "node is needed to run the peer" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
core=$(( $(nproc) - 1 ))

# 100 sets: a seven-letter word of the word file and 5 to 11 other words spelled from its letters.
python3 - "$root/content/languages/en/words.txt" "$scratch" <<'PY'
import collections, json, random, sys
words = [w.strip().lower() for w in open(sys.argv[1], encoding="utf-8")]
words = sorted({w for w in words if w.isascii() and w.isalpha() and 3 <= len(w) <= 7})
letters = {w: collections.Counter(w) for w in words}
rng = random.Random(22)
bases = [w for w in words if len(w) == 7 and len(set(w)) >= 6]
sets, used = [], set()
while len(sets) < 100:
    base = rng.choice(bases)
    if base in used:
        continue
    used.add(base)
    others = [w for w in words if w != base and all(letters[base][c] >= n for c, n in letters[w].items())]
    if len(others) < 5:
        continue
    rng.shuffle(others)
    sets.append({"id": len(sets), "words": [base] + others[:rng.randint(5, 11)]})
json.dump(sets, open(sys.argv[2] + "/sets.json", "w"))
json.dump([dict(s, id=r * 100 + s["id"]) for r in range(50) for s in sets], open(sys.argv[2] + "/sets50.json", "w"))
json.dump([], open(sys.argv[2] + "/none.json", "w"))
PY

cat >"$scratch/peer.js" <<'JS'
const loaded = require(process.argv[2]);
const layOut = loaded.default || loaded;
const sets = require(process.argv[3]);
for (const set of sets) layOut(set.words);  // warm-up round
let nanoseconds = 0n;
for (let round = 0; round < 20; ++round)
  for (const set of sets) {
    const start = process.hrtime.bigint();
    layOut(set.words);
    nanoseconds += process.hrtime.bigint() - start;
  }
console.log(Math.round(20 * sets.length / (Number(nanoseconds) / 1e9)));
JS

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
: >"$scratch/ours"; : >"$scratch/theirs"
for _ in 1 2 3 4 5; do
  taskset -c "$core" "$tool" --in "$scratch/sets.json" --out "$scratch/out.jsonl" 2>"$scratch/summary"
  sed -n 's/.* \([0-9]*\) layouts\/s.*/\1/p' "$scratch/summary" >>"$scratch/ours"
  taskset -c "$core" node "$scratch/peer.js" "$peer" "$scratch/sets.json" >>"$scratch/theirs"
done
ours=$(median <"$scratch/ours"); theirs=$(median <"$scratch/theirs")
echo "layouts per second on 100 English letter sets, one core, median of 5 rounds:"
echo "  layout tool $ours, cwg 0.2.2 $theirs: $(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.1f", a / b }') x (target >= 15)"
echo "  quality: $(sed 's/^layout: //' "$scratch/summary")"

# A whole run: CPU seconds of the process, less those of a run with no sets (its start), against
# the time spent laying out.
cpu_ms() {  # runs the tool on $1, answers "<process CPU ms> <ms laying out>"
  python3 - "$tool" "$1" "$scratch/out.jsonl" "$core" <<'PY'
import os, re, resource, subprocess, sys
tool, sets, out, core = sys.argv[1:5]
before = resource.getrusage(resource.RUSAGE_CHILDREN)
run = subprocess.run(["taskset", "-c", core, tool, "--in", sets, "--out", out], capture_output=True, text=True, check=True)
after = resource.getrusage(resource.RUSAGE_CHILDREN)
cpu = (after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime) * 1000
m = re.search(r"(\d+) sets, .* (\d+) layouts/s", run.stderr)
laying = int(m.group(1)) / int(m.group(2)) * 1000 if m and int(m.group(2)) else 0
print(f"{cpu:.1f} {laying:.1f}")
PY
}
: >"$scratch/runs"; : >"$scratch/starts"
for _ in 1 2 3 4 5; do cpu_ms "$scratch/sets50.json" >>"$scratch/runs"; cpu_ms "$scratch/none.json" >>"$scratch/starts"; done
run_ms=$(cut -d' ' -f1 "$scratch/runs" | median); laying_ms=$(cut -d' ' -f2 "$scratch/runs" | median)
start_ms=$(cut -d' ' -f1 "$scratch/starts" | median)
awk -v r="$run_ms" -v l="$laying_ms" -v s="$start_ms" 'BEGIN {
  rest = r - s - l; if (rest < 0) rest = 0
  printf "a whole run on 5,000 sets (the 100 repeated), medians of 5: %.1f ms CPU: %.1f laying out, %.1f reading and writing JSON, %.1f the process start (a run with no sets); JSON %.0f %% of the work\n", r, l, rest, s, 100 * rest / (rest + l)
}'
