#!/usr/bin/env bash
# Makes the Debian package and the portable folder from a release build for the prefix /usr:
# build-package/package/lexilink_<version>-1_<arch>.deb and lexilink-<version>-<arch>.tar.gz.
# Prints the two paths. Usage: scripts/package.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir="$root/build-package"
# dpkg-shlibdeps (dpkg-dev) derives the package's library dependencies; CPack finds the
# executables to give it with file.
bash "$root/scripts/deps.sh" dpkg-dev file >&2
# -O2, as Debian builds its packages and as the tested build tree is optimised (GCC 12 at -O3
# also reports false overlaps in std::string copies, -Wrestrict).
cmake_args=(-G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG"
            -DCMAKE_INSTALL_PREFIX=/usr -DLEXILINK_TESTS=OFF -DLEXILINK_BENCH=OFF)
if [ -n "${LEXILINK_WERROR:-}" ]; then
  cmake_args+=(-DLEXILINK_WERROR=ON)
fi
cmake -S "$root" -B "$build_dir" "${cmake_args[@]}" >&2
# No test files here, the compiler jobs that need the most memory: up to eight at a time.
cores=$(nproc 2>/dev/null || echo 2)
jobs=${LEXILINK_JOBS:-$(( cores < 8 ? cores : 8 ))}
# Only what the packages hold: the content tools and the development back-end are not shipped.
cmake --build "$build_dir" -j "$jobs" --target lexilink lexilink_packaging_docs >&2
rm -f "$build_dir"/package/lexilink_*.deb "$build_dir"/package/lexilink-*.tar.gz
(cd "$build_dir" && cpack -G "DEB;TGZ" >&2)
ls "$build_dir"/package/lexilink_*.deb "$build_dir"/package/lexilink-*.tar.gz
