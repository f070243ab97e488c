#!/usr/bin/env bash
# Compares the web build's language services (the browser's Intl, run here in Node, whose Intl is
# ICU as in the browsers) with the desktop's (ICU) over every shipped word file and a set of hard
# cases: upper- and lower-casing in each language, the order of each whole file, the letters a
# player sees, UTF-16 lengths and conversions, normal forms and combining marks. One program,
# tools/localereport, is built both ways and their reports must be identical.
#
# Usage: scripts/locale-compare.sh [--browser] [LOCALE ...]   (default: every folder of content/languages)
# --browser runs the web report in headless Chromium as well (tests/web/locale_check.py), whose
# Intl is the one players meet. Skips, with a line saying why, where em++ or a Node with
# Intl.Segmenter (or, for --browser, chromium) is missing. Exits 1 on any difference, printing the
# first differing lines of each report.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${LEXILINK_BUILD_DIR:-$root/build}
web_dir=$root/build-web/localereport
browser=0
if [ "${1:-}" = "--browser" ]; then
  browser=1
  shift
fi

if ! command -v em++ >/dev/null; then
  echo "Skipping the locale comparison: em++ (Debian's emscripten) is not installed"
  exit 0
fi
if ! command -v node >/dev/null ||
   ! node -e 'process.exit(typeof Intl.Segmenter === "function" && new Intl.Collator("lt").resolvedOptions().locale === "lt" ? 0 : 1)'; then
  echo "Skipping the locale comparison: no Node with full ICU and Intl.Segmenter"
  exit 0
fi

# The desktop program, from the desktop build.
if [ -f "$build_dir/build.ninja" ]; then
  cmake --build "$build_dir" --target localereport >&2
else
  bash "$root/scripts/build.sh" >&2
fi
desktop=$build_dir/tools/localereport

# The web program: the engine's portable and Web* sources, threaded as the game is, reading the
# real file system from Node.
mkdir -p "$web_dir"
# Emscripten's JavaScript optimizer needs acorn, which Debian ships as a Node module of its own.
if [ -z "${NODE_PATH:-}" ] && [ -d /usr/share/nodejs/acorn ]; then export NODE_PATH=/usr/share/nodejs; fi
if command -v ccache >/dev/null; then export EM_COMPILER_WRAPPER=${EM_COMPILER_WRAPPER:-ccache}; fi
em++ -std=c++20 -O2 -Wall -Wextra -Werror -pthread -sPTHREAD_POOL_SIZE=2 -sEXIT_RUNTIME=1 \
  -sALLOW_MEMORY_GROWTH=1 -Wno-pthreads-mem-growth -sNODERAWFS=1 -sENVIRONMENT=node,worker -I"$root" \
  "$root/tools/localereport/main.cpp" "$root/engine/platform/Locale.cpp" "$root/engine/platform/Unicode.cpp" \
  "$root/engine/platform/WebLocale.cpp" "$root/engine/platform/WebUnicode.cpp" "$root/engine/core/Log.cpp" \
  -o "$web_dir/localereport.js"
if [ "$browser" -eq 1 ]; then
  if ! command -v chromium >/dev/null; then
    echo "Skipping the browser's half of the locale comparison: chromium is not installed"
    browser=0
  else
    mkdir -p "$web_dir/site/desktop"
    em++ -std=c++20 -O2 -Wall -Wextra -Werror -pthread -sPTHREAD_POOL_SIZE=2 -sALLOW_MEMORY_GROWTH=1 \
      -Wno-pthreads-mem-growth -sENVIRONMENT=web,worker -sFORCE_FILESYSTEM=1 \
      "-sEXPORTED_RUNTIME_METHODS=['FS','callMain']" -I"$root" \
      "$root/tools/localereport/main.cpp" "$root/engine/platform/Locale.cpp" "$root/engine/platform/Unicode.cpp" \
      "$root/engine/platform/WebLocale.cpp" "$root/engine/platform/WebUnicode.cpp" "$root/engine/core/Log.cpp" \
      -o "$web_dir/site/localereport.js"
    cp -f "$root/tools/localereport/page.html" "$web_dir/site/index.html"
    ln -sfn "$root/content/languages" "$web_dir/site/words"
  fi
fi
# Node 20's fetch would be taken for loading the wasm file; the file system reads it.
web=(node --no-experimental-fetch "$web_dir/localereport.js")

echo "ICU $(node -p process.versions.icu) (Node $(node --version)) against the desktop's ICU"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
compare() {  # name, then the report's arguments
  local name=$1
  shift
  local started=$SECONDS ran=1
  "$desktop" "$@" >"$work/desktop.txt" 2>"$work/desktop.err" &
  local desktop_job=$!
  "${web[@]}" "$@" >"$work/web.txt" 2>"$work/web.err" || { echo "$name: the web report failed"; ran=0; }
  wait "$desktop_job" || { echo "$name: the desktop report failed"; ran=0; }
  if [ "$ran" -eq 0 ]; then
    grep -v '^\[' "$work/desktop.err" "$work/web.err" | head -n 5 || true
    failed=1
  elif cmp -s "$work/desktop.txt" "$work/web.txt"; then
    echo "$name: alike, $(wc -l <"$work/desktop.txt") lines ($(( SECONDS - started ))s)"
    if [ "$browser" -eq 1 ]; then cp "$work/desktop.txt" "$web_dir/site/desktop/$name.txt"; fi
  else
    echo "$name: DIFFERENT (< desktop, > web):"
    diff "$work/desktop.txt" "$work/web.txt" | head -n 40 || true
    failed=1
  fi
}

compare samples --samples
if [ $# -gt 0 ]; then locales=("$@"); else
  locales=()
  for dir in "$root"/content/languages/*/; do locales+=("$(basename "$dir")"); done
fi
for locale in "${locales[@]}"; do
  compare "$locale" "$root/content/languages/$locale/words.txt" "$locale"
done
if [ "$browser" -eq 1 ]; then
  python3 "$root/tests/web/locale_check.py" "$web_dir/site" samples "${locales[@]}" || failed=1
  rm -rf "$web_dir/site/desktop"
fi
if [ "$failed" -ne 0 ]; then
  echo "The web build's language services differ from ICU's"
  exit 1
fi
echo "The web build's language services give ICU's results for every word file"
