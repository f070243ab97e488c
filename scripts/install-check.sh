#!/usr/bin/env bash
# Checks the game as it is installed rather than as it runs from the build tree:
#  1. `cmake --install` into a temporary prefix, the source tree's content moved out of sight,
#     and a first start and level 1 played through the driver from the installed executable;
#  2. the Debian package's file list, control fields, desktop entry and metainfo;
#  3. the portable folder unpacked and moved elsewhere, played the same way;
#  4. as root, the package installed with apt-get, started headless and removed again.
# Usage: scripts/install-check.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh" desktop-file-utils appstream >&2
build_dir=$(bash "$root/scripts/build.sh" | tail -n 1)
scratch=$(mktemp -d)
hidden="$root/content.out-of-sight"
installed_package=""
cleanup() {
  cleanup_leftover
  if [ -n "$installed_package" ]; then apt-get remove -y -qq --purge lexilink >/dev/null 2>&1 || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
# A run that was killed with the content out of sight left it there.
cleanup_leftover() { if [ -d "$hidden" ] && [ ! -e "$root/content" ]; then mv "$hidden" "$root/content"; fi; }
cleanup_leftover
fail() { echo "install check: $*" >&2; exit 1; }

echo "== The game installed into a temporary prefix"
cmake --install "$build_dir" --prefix "$scratch/prefix" >/dev/null
mv "$root/content" "$hidden"
LEXILINK_INSTALL_PREFIX="$scratch/prefix" "$build_dir/tests/tests_installed"
mv "$hidden" "$root/content"

echo "== The Debian package and the portable folder"
mapfile -t made < <(bash "$root/scripts/package.sh")
deb=$(printf '%s\n' "${made[@]}" | grep '\.deb$')
tgz=$(printf '%s\n' "${made[@]}" | grep '\.tar\.gz$')
[ -f "$deb" ] && [ -f "$tgz" ] || fail "package.sh made no package"
case "$(basename "$deb")" in lexilink_*.deb) ;; *) fail "unexpected package name $deb" ;; esac

dpkg-deb -c "$deb" > "$scratch/deb-files"
# The names, which may hold spaces, follow the mode, owner, size, date and time.
files=$(sed -E 's/^(\S+\s+){5}//' "$scratch/deb-files")
app_id=$(sed -n 's|^\./usr/share/applications/\(.*\)\.desktop$|\1|p' <<< "$files")
[ -n "$app_id" ] || fail "no desktop entry in the package"
expected=(
  ./usr/games/lexilink
  ./usr/share/games/lexilink/languages/en/catalogue.json
  ./usr/share/games/lexilink/languages/en/words.txt
  ./usr/share/games/lexilink/texts/en.json
  "./usr/share/games/lexilink/UI/coin.png"
  "./usr/share/metainfo/$app_id.metainfo.xml"
  ./usr/share/man/man6/lexilink.6.gz
  ./usr/share/doc/lexilink/copyright
  ./usr/share/doc/lexilink/SOURCES.md
  ./usr/share/doc/lexilink/changelog.Debian.gz
)
for size in 16 22 24 32 48 64 128 256 512; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/lexilink.png")
done
for f in "${expected[@]}"; do
  grep -qxF "$f" <<< "$files" || fail "the package lacks $f"
done
# Everything under /usr, nothing of the build machine's own folders, owned by root.
outside=$(grep -v -e '^\./$' -e '^\./usr/' <<< "$files" || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
if grep -q -e '^\./usr/local' -e "$root" <<< "$files"; then fail "the package holds build paths"; fi
awk '$2 != "root/root" {print; bad=1} END {exit bad}' "$scratch/deb-files" || fail "files not owned by root"
grep -qE '^-rwxr-xr-x root/root .* \./usr/games/lexilink$' "$scratch/deb-files" || fail "the executable is not 0755"
depends=$(dpkg-deb -f "$deb" Depends)
for want in libsdl2 libsdl2-ttf libicu libcurl "fonts-noto-core | fonts-dejavu-core"; do
  case "$depends" in *"$want"*) ;; *) fail "Depends lacks $want: $depends" ;; esac
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
echo "package $(basename "$deb"): ${#expected[@]} expected files present; Depends: $depends"

mkdir -p "$scratch/deb"
dpkg-deb -x "$deb" "$scratch/deb"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$scratch/deb/usr/share/applications/$app_id.desktop"
  echo "desktop entry valid"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$scratch/deb/usr/share/metainfo/$app_id.metainfo.xml"
fi
grep -qx "Exec=/usr/games/lexilink %u" "$scratch/deb/usr/share/applications/$app_id.desktop" ||
  fail "the desktop entry does not start /usr/games/lexilink"

echo "== The portable folder, unpacked and moved"
mkdir -p "$scratch/unpacked" "$scratch/elsewhere/deeper"
tar -xzf "$tgz" -C "$scratch/unpacked"
folder=$(find "$scratch/unpacked" -mindepth 1 -maxdepth 1 -type d)
[ "$(wc -l <<< "$folder")" -eq 1 ] || fail "the portable archive does not hold one folder"
mv "$folder" "$scratch/elsewhere/deeper/"
LEXILINK_INSTALL_PREFIX="$scratch/elsewhere/deeper/$(basename "$folder")" "$build_dir/tests/tests_installed"

if [ "$(id -u)" -ne 0 ]; then
  echo "== Not root: the package is not installed"
  exit 0
fi
echo "== The package installed with apt-get, started and removed"
if dpkg-query -W -f='${Status}' lexilink 2>/dev/null | grep -q "install ok installed"; then
  fail "lexilink is installed on this machine already; remove it first"
fi
(cd "$(dirname "$deb")" && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$(basename "$deb")" >/dev/null)
installed_package=yes
mkdir -p "$scratch/home" "$scratch/xdg-data"
(cd "$scratch" && env -u LEXILINK_CONTENT_DIR -u LEXILINK_DATA_DIR SDL_AUDIODRIVER=dummy HOME="$scratch/home" \
   XDG_DATA_HOME="$scratch/xdg-data" PATH="$PATH:/usr/games" lexilink --headless --frames 60 2> "$scratch/installed.log") ||
  { cat "$scratch/installed.log" >&2; fail "the installed game did not run"; }
if grep '^\[error\]' "$scratch/installed.log"; then fail "the installed game logged errors"; fi
[ -f "$scratch/xdg-data/Lexilink/Lexilink/prefs.json" ] || fail "the installed game kept no preferences"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq --purge lexilink >/dev/null
installed_package=""
dpkg-query -W -f='${Status}' lexilink 2>/dev/null | grep -q "install ok installed" && fail "still installed"
for gone in /usr/games/lexilink /usr/share/games/lexilink /usr/share/doc/lexilink "/usr/share/applications/$app_id.desktop"; do
  [ ! -e "$gone" ] || fail "$gone is left after removal"
done
echo "installed, ran 60 frames headless and removed cleanly"
