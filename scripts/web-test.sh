#!/usr/bin/env bash
# Builds the web game (scripts/web.sh), serves it on 127.0.0.1 and plays it in headless chromium
# as a phone (tests/web/play_test.py): the first start and levels 1-3 by touch, a reload that keeps
# the progress, screenshots compared with the desktop's. Artefacts and figures.json land in the
# output folder. Usage: scripts/web-test.sh [output folder (build-web/browser-test)]
# Exits 77 when chromium or emscripten is missing and cannot be installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/build-web/browser-test}" && cd "${1:-$root/build-web/browser-test}" && pwd)

# Debian's packages where they are missing and this is root with apt-get, as scripts/deps.sh does.
installed() {
  local command=$1 package=$2
  command -v "$command" >/dev/null && return 0
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$package"; } >/dev/null 2>&1 || true
  fi
  command -v "$command" >/dev/null
}
for tool in chromium:chromium em++:emscripten; do
  if ! installed "${tool%%:*}" "${tool#*:}"; then
    echo "Skipping the browser test: ${tool#*:} is not installed and cannot be installed here"
    exit 77
  fi
done
# Shared compiled objects between web builds, where the machine has ccache.
if command -v ccache >/dev/null && [ -z "${EM_COMPILER_WRAPPER:-}" ]; then
  export EM_COMPILER_WRAPPER=ccache
fi

# The desktop executable takes the screenshots the browser's are compared with: LEXILINK_DESKTOP,
# else the build tree's, brought up to date.
desktop=${LEXILINK_DESKTOP:-$(bash "$root/scripts/build.sh" | tail -n 1)/app/lexilink}
bash "$root/scripts/web.sh"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
# A session of its own, so that the server and whatever it starts stop together.
setsid bash "$root/scripts/web.sh" --serve "$port" >"$out/server.log" 2>&1 &
server=$!
trap 'kill -- -"$server" 2>/dev/null || true' EXIT
url="http://127.0.0.1:$port/"
answering() { python3 -c "import urllib.request, sys; urllib.request.urlopen(sys.argv[1], timeout=2)" "$url" 2>/dev/null; }
for _ in $(seq 1 100); do
  answering && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "The web server stopped: $(tail -n 5 "$out/server.log")" >&2
    exit 1
  fi
  sleep 0.2
done
if ! answering; then
  echo "The web server does not answer at $url: $(tail -n 5 "$out/server.log")" >&2
  exit 1
fi
python3 "$root/tests/web/play_test.py" --url "$url" --desktop "$desktop" --out "$out"
