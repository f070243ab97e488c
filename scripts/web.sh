#!/usr/bin/env bash
# Builds the game for the browser (Debian's emscripten) and puts its site together in build-web/site/:
# the page (web/), the game's code (lexilink.js, .wasm, .worker.js), the fonts and the content.
#
#   scripts/web.sh                 install what the web build needs, configure (once), build, assemble
#   scripts/web.sh --serve [PORT]  the same, then serve the site on http://127.0.0.1:PORT/ (8080)
#
# LEXILINK_JOBS sets the compile jobs (4 at most by default). docs/web.md says more.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir="$root/build-web"
site="$build_dir/site"

serve=0
port=8080
case "${1:-}" in
  "") ;;
  --serve)
    serve=1
    port=${2:-8080}
    ;;
  *)
    echo "usage: scripts/web.sh [--serve [PORT]]" >&2
    exit 2
    ;;
esac

bash "$root/scripts/deps.sh" --only emscripten nlohmann-json3-dev cmake ninja-build python3 \
  fonts-noto-core fonts-dejavu-core >&2

# Emscripten's JavaScript optimizer (run at the link for the threads' growable memory) needs
# acorn, which Debian ships as a Node module of its own.
if [ -z "${NODE_PATH:-}" ] && [ -d /usr/share/nodejs/acorn ]; then export NODE_PATH=/usr/share/nodejs; fi
# The same compiler cache as the desktop build, when there is one.
if command -v ccache >/dev/null 2>&1 && [ -z "${EM_COMPILER_WRAPPER:-}" ]; then
  export EM_COMPILER_WRAPPER=ccache
fi
if [ ! -f "$build_dir/build.ninja" ]; then
  emcmake cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >&2
fi
jobs=${LEXILINK_JOBS:-$(( $(nproc 2>/dev/null || echo 2) < 4 ? $(nproc 2>/dev/null || echo 2) : 4 ))}
cmake --build "$build_dir" -j "$jobs" --target lexilink >&2

mkdir -p "$site/fonts"
cp -f "$root"/web/* "$site/"
for file in lexilink.js lexilink.wasm lexilink.worker.js; do
  cp -f "$build_dir/app/$file" "$site/$file"
done
# The fonts the game's captions are drawn in, from the system's Noto Sans and DejaVu Sans.
for font in noto/NotoSans-Regular.ttf noto/NotoSans-Bold.ttf dejavu/DejaVuSans.ttf dejavu/DejaVuSans-Bold.ttf; do
  cp -f "/usr/share/fonts/truetype/$font" "$site/fonts/"
done
# The content is served from the source tree, not copied: hundreds of megabytes of it.
ln -sfn "$root/content" "$site/content"
# The list of the content tree with every file's size, from which web/files.js lays the tree out in
# the browser and fetches each file when the game first reads it.
python3 "$root/scripts/content-manifest.py" "$root/content" "$site/content-manifest"
echo "$site"

if [ "$serve" -eq 1 ]; then
  exec python3 "$root/scripts/serve-web.py" "$site" "$port"
fi
