#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are installed, and any named as arguments
# (what packaging and its checks need besides). Usage: scripts/deps.sh [package ...]
# With --only, just the packages named (the web build's, which needs none of the desktop's).
# As root it installs what is missing (after apt-get update); otherwise it prints the command to run.
set -euo pipefail

if [ "${1:-}" = "--only" ]; then
  shift
  packages=("$@")
else
  packages=(
    cmake ninja-build g++ pkg-config
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
    libicu-dev nlohmann-json3-dev libcurl4-openssl-dev libssl-dev libdeflate-dev libcpp-httplib-dev libspng-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-noto-core fonts-dejavu-core python3
    "$@"
  )
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "These packages are missing: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
