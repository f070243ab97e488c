#!/usr/bin/env bash
# Fails when a file of engine/, src/ or app/ includes a room it may not: a room above its own, game
# code from engine/, or a platform library outside the engine's adapters. The allowed arrows are
# written once, in the `include-rules` block of docs/architecture.md, and read from there.
#
#   scripts/check-includes.sh [ROOT]   check the tree at ROOT (default: this repository)
#   scripts/check-includes.sh --self-test
#
# A room is a folder: engine/<name>, src/<name>, or app. A quoted include names its room by its
# path ("engine/ui/Text.h", "core/LevelData.h"), or is a file beside the includer (its own room).
# The platform libraries are rooms of their own: lib/sdl (<SDL*.h>), lib/icu (<unicode/…>) and
# lib/curl (<curl/…>); other angle-bracket includes (the standard library, JSON, zlib) are free.
set -euo pipefail
script="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"

check_tree() {
    local root=$1
    local doc="$root/docs/architecture.md"
    if [ ! -f "$doc" ]; then
        echo "check-includes: no $doc to read the allowed arrows from" >&2
        return 2
    fi
    local rules
    rules=$(awk '/^```include-rules[[:space:]]*$/ { inside = 1; next } inside && /^```/ { exit } inside' "$doc")
    if [ -z "$rules" ]; then
        echo "check-includes: $doc has no \`\`\`include-rules block" >&2
        return 2
    fi
    local files
    files=$(cd "$root" && find engine src app -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | LC_ALL=C sort)
    # awk reads the rules, then one "file<TAB>line number<TAB>include" row per include line.
    (cd "$root" && for f in $files; do
        { grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$f" || true; } | sed "s|^|$f\t|; s|:|\t|"
    done) | RULES="$rules" SRC_ROOMS="$(cd "$root" && ls -d src/*/ 2>/dev/null | tr '\n' ' ')" awk -F'\t' -v root="$root" '
        function room_of(path,   parts) {
            split(path, parts, "/")
            if (parts[1] == "engine" || parts[1] == "src") return parts[1] "/" parts[2]
            return parts[1]
        }
        function allowed(from, to,   list, n, i, pattern) {
            if (from == to) return 1
            if (!(from in arrows)) return 0
            n = split(arrows[from], list, " ")
            for (i = 1; i <= n; ++i) {
                pattern = list[i]
                if (pattern == to) return 1
                if (pattern ~ /\/\*$/ && index(to, substr(pattern, 1, length(pattern) - 1)) == 1) return 1
            }
            return 0
        }
        function exists(path,   line) {
            if ((getline line < path) >= 0) { close(path); return 1 }
            return 0
        }
        BEGIN {
            n = split(ENVIRON["RULES"], lines, "\n")
            for (i = 1; i <= n; ++i) {
                line = lines[i]
                sub(/#.*/, "", line)
                if (line ~ /^[[:space:]]*$/) continue
                if (line !~ /^[^:[:space:]]+:/) { printf "check-includes: unreadable rule \"%s\"\n", lines[i] > "/dev/stderr"; bad = 2; continue }
                room = line; sub(/:.*/, "", room)
                targets = line; sub(/^[^:]*:[[:space:]]*/, "", targets); gsub(/[[:space:]]+/, " ", targets)
                arrows[room] = targets
            }
            m = split(ENVIRON["SRC_ROOMS"], dirs, " ")
            for (i = 1; i <= m; ++i) { d = dirs[i]; sub(/\/$/, "", d); sub(/^src\//, "", d); if (d != "") game[d] = 1 }
            failures = 0
        }
        {
            file = $1; number = $2; text = $3
            from = room_of(file)
            if (!(from in arrows)) {
                if (!(from in unlisted)) printf "%s: room %s is not in the include rules\n", file, from
                unlisted[from] = 1; failures++; next
            }
            if (match(text, /<[^>]*>/)) {
                header = substr(text, RSTART + 1, RLENGTH - 2)
                if (header ~ /^SDL[A-Za-z0-9_]*\.h$/) to = "lib/sdl"
                else if (header ~ /^unicode\//) to = "lib/icu"
                else if (header ~ /^curl\//) to = "lib/curl"
                else next
            } else {
                match(text, /"[^"]*"/)
                path = substr(text, RSTART + 1, RLENGTH - 2)
                np = split(path, parts, "/")
                dir = file; sub(/\/[^\/]*$/, "", dir)
                if (parts[1] == "engine" && np > 2) to = "engine/" parts[2]
                else if (parts[1] in game && np > 1) to = "src/" parts[1]
                else if (exists(root "/" dir "/" path)) to = room_of(dir "/" path)
                else { printf "%s:%s: cannot tell the room of \"%s\"\n", file, number, path; failures++; next }
            }
            if (!allowed(from, to)) {
                printf "%s:%s: %s may not include %s (%s)\n", file, number, from, to, text
                failures++
            }
        }
        END {
            if (bad) exit bad
            if (failures) { printf "check-includes: %d include(s) against the arrows of docs/architecture.md\n", failures; exit 1 }
        }'
}

self_test() {
    # Each case runs the script as its own process, with its own shell options, as CI runs it.
    local work status=0
    work=$(mktemp -d)
    trap 'rm -rf "$work"' RETURN
    # A small tree: engine/core < engine/ui; src/core < src/ui; lib/icu for engine/platform alone.
    make_tree() {
        rm -rf "$work/tree"
        mkdir -p "$work/tree/docs" "$work/tree/engine/core" "$work/tree/engine/ui" "$work/tree/engine/platform" \
            "$work/tree/src/core" "$work/tree/src/ui" "$work/tree/app"
        printf '%s\n' '# Map' '```include-rules' 'engine/core:' 'engine/platform: engine/core lib/icu' \
            'engine/ui: engine/core  # the interface' 'src/core: engine/*' 'src/ui: src/core engine/*' \
            'app: src/* engine/*' '```' > "$work/tree/docs/architecture.md"
        printf '#include <vector>\n' > "$work/tree/engine/core/Element.h"
        : > "$work/tree/src/core/Empty.h"  # a file without includes, read before the others
        printf '#include "engine/core/Element.h"\n#include <unicode/uchar.h>\n' > "$work/tree/engine/platform/Locale.cpp"
        printf '#include "engine/core/Element.h"\n' > "$work/tree/engine/ui/Text.h"
        printf '#include "engine/ui/Text.h"\n#include "core/Level.h"\n' > "$work/tree/src/core/Level.h"
        printf '#include "core/Level.h"\n#include "ui/Popup.h"\n' > "$work/tree/src/ui/Popup.h"
        printf '#include "Driver.h"\n#include "ui/Popup.h"\n' > "$work/tree/app/Driver.h"
    }
    expect() {
        local name=$1 want=$2 file=$3 line=$4 out got
        make_tree
        [ -z "$file" ] || printf '%s\n' "$line" >> "$work/tree/$file"
        out=$(bash "$script" "$work/tree" 2>&1) && got=0 || got=$?
        if [ "$got" -ne "$want" ]; then
            echo "self-test \"$name\": exit $got, expected $want"
            echo "$out" | sed 's/^/    /'
            status=1
        fi
    }
    expect "the tree as drawn passes" 0 "" ""
    expect "a downward arrow passes" 0 src/ui/Popup.h '#include "engine/ui/Text.h"'
    expect "the core including the interface fails" 1 src/core/Level.h '#include "ui/Popup.h"'
    expect "the engine including game code fails" 1 engine/ui/Text.h '#include "core/Level.h"'
    expect "an engine room above its own fails" 1 engine/core/Element.h '#include "engine/ui/Text.h"'
    expect "ICU outside its adapter fails" 1 src/core/Level.h '#include <unicode/unistr.h>'
    expect "SDL from game code fails" 1 src/ui/Popup.h '#include <SDL.h>'
    expect "an include of no known room fails" 1 src/ui/Popup.h '#include "Missing.h"'
    mkdir -p "$work/tree/src/audio" && printf '#include <vector>\n' > "$work/tree/src/audio/Mixer.h"
    out=$(bash "$script" "$work/tree" 2>&1) && got=0 || got=$?
    if [ "$got" -ne 1 ]; then echo "self-test \"a room without rules fails\": exit $got, expected 1"; status=1; fi
    rm -f "$work/tree/docs/architecture.md"
    out=$(bash "$script" "$work/tree" 2>&1) && got=0 || got=$?
    if [ "$got" -ne 2 ]; then echo "self-test \"no map to read\": exit $got, expected 2"; status=1; fi
    [ "$status" -eq 0 ] && echo "check-includes self-test: all cases as expected"
    return "$status"
}

if [ "${1:-}" = "--self-test" ]; then
    self_test
else
    check_tree "${1:-$(cd "$(dirname "$0")/.." && pwd)}"
fi
