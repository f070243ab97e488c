#!/usr/bin/env bash
# Makes the meanings files (content/languages/<locale>/meanings.gz) of the named languages again,
# all that have a dictionary when none is named, from the word files as they are now:
#   bash tools/content-deps.sh          # once, as root: WordNet and the FreeDict dictionaries
#   bash tools/make-meanings.sh en de   # a few seconds a language
# The dictionaries are read where Debian installs them; only the results are committed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${LEXILINK_CONTENT_WORK:-/tmp/lexilink-content}
bin=${LEXILINK_TOOLS_BIN:-$(bash "$root/scripts/build.sh" | tail -n 1)/tools}
dictd=/usr/share/dictd

# The FreeDict dictionary of each locale that has one (ISO 639-3 names).
declare -A freedict=([de]=deu [fr]=fra [es]=spa [pt]=por [nl]=nld [hu]=hun [tr]=tur [el]=ell [lt]=lit)

for locale in ${@:-en de fr es pt nl hu tr el lt}; do
  out="$root/content/languages/$locale"
  levels=(--levels "$out/levels" --levels "$out/daily")
  if [ "$locale" = en ]; then
    "$bin/meanings" --locale en --words "$out/words.txt" --out "$out/meanings.gz" \
      --wordnet /usr/share/wordnet --source "WordNet 3.0 (wordnet-base), Princeton University" "${levels[@]}"
  elif [ -n "${freedict[$locale]:-}" ]; then
    name="freedict-${freedict[$locale]}-eng"
    mkdir -p "$work/meanings"
    zcat "$dictd/$name.dict.dz" > "$work/meanings/$name.dict"
    "$bin/meanings" --locale "$locale" --words "$out/words.txt" --out "$out/meanings.gz" \
      --freedict "$dictd/$name.index" "$work/meanings/$name.dict" --source "FreeDict $name (dict-$name)" "${levels[@]}"
  else
    echo "make-meanings: no free dictionary for $locale" >&2
  fi
done
