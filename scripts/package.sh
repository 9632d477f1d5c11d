#!/usr/bin/env bash
# Builds the Debian package of Reken-uil into dist-out/, from a release build in build-pakket/ of its
# own (configured for /usr, where the package installs), so that it never disturbs build/.
# With --check (as root, on a machine where it may install): installs the package with apt-get,
# without the packages it only recommends, checks that the program, its sound module, its menu entry
# and its data are in place, that it depends on every library and Qt plugin it needs, and plays a
# game with it as the install test does (the answers must land in its learning record, which needs
# the SQLite driver); then removes it again and checks that none of its files are left.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ "${1:-}" == "--check" ]]; then scripts/deps.sh --tests; else scripts/deps.sh; fi
cmake -S . -B build-pakket -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREKENUIL_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build build-pakket
mkdir -p dist-out
(cd dist-out && cpack -G DEB --config ../build-pakket/CPackConfig.cmake >/dev/null)
deb=$(ls -t dist-out/rekenuil_*.deb | head -n 1)
echo "package: $deb"
[[ "${1:-}" == "--check" ]] || exit 0

if dpkg-query -W -f='${Status}' rekenuil 2>/dev/null | grep -q "install ok installed"; then
  echo "rekenuil is installed already; not touching it" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -q --no-install-recommends "./$deb" >/dev/null
files=$(dpkg -L rekenuil)
fail=0
expect() { if ! eval "$1"; then echo "FAILED: $2" >&2; fail=1; fi; }
expect '[[ $(command -v rekenuil) == /usr/bin/rekenuil ]]' "rekenuil is not /usr/bin/rekenuil on the PATH"
expect '[[ $(env -u DISPLAY rekenuil --version) == "Reken-uil "* ]]' "rekenuil --version does not answer"
expect 'desktop-file-validate /usr/share/applications/nl.klaver_educatief.rekenuil.desktop' "menu entry"
expect '[[ -f /usr/share/rekenuil/Data/Rekenuil.sco && -f /usr/share/rekenuil/Geluid/cooleys.mid ]]' "data folder"
expect '[[ -f /usr/share/icons/hicolor/48x48/apps/rekenuil.png ]]' "icon"
module=$(grep '/rekenuil/rekenuil-geluid\.so$' <<<"$files" || true)
expect '[[ -n "$module" && -f "$module" ]]' "the sound module is not installed"

# Every package the program needs is a Depends: the packages of the libraries the program file and
# the module are linked with, of the X11 platform plugin and of the SQLite driver.
depends=" $(dpkg-deb -f "$deb" Depends | sed 's/([^)]*)//g; s/,/ /g') "
owner() { dpkg -S "$1" 2>/dev/null | head -n 1 | cut -d: -f1 || true; }
needed=()
for bin in /usr/bin/rekenuil ${module:+"$module"}; do
  while read -r so path; do
    if [[ $path != /* ]]; then needed+=("(nothing installed gives $so)"); continue; fi
    pkg=$(owner "$path")
    [[ -n $pkg ]] || pkg=$(owner "$(realpath "$path")")
    needed+=("${pkg:-"(no package holds $so)"}")
  done < <(ldd "$bin" | awk 'NR == FNR { want[$0] = 1; next } $1 in want { print $1, $3 }' \
             <(readelf -d "$bin" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p') -)
done
needed+=("$(owner '*/qt6/plugins/platforms/libqxcb.so')" "$(owner '*/qt6/plugins/sqldrivers/libqsqlite.so')")
for pkg in timgm6mb-soundfont fonts-liberation $(printf '%s\n' "${needed[@]}" | sort -u); do
  expect '[[ "$depends" == *" $pkg "* ]]' "the package does not depend on $pkg"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for pkg in qt6-wayland libqt6sql6-psql qt6-translations-l10n; do
  expect '[[ "$recommends" == *"$pkg"* ]]' "the package does not recommend $pkg"
done
# A game played with the installed program: pictures, start tune, score table and learning record.
expect 'python3 tests/install/test_install_game.py --package' "the installed program does not play a game"

apt-get remove -y -q rekenuil >/dev/null
left=$(while read -r f; do [[ -f "$f" || -L "$f" ]] && echo "$f"; done <<<"$files" || true)
expect '[[ -z "$left" ]]' "files left after removal: $left"
expect '[[ ! -d /usr/share/rekenuil ]]' "/usr/share/rekenuil is left after removal"
expect '[[ -z "$module" || ! -d "$(dirname "$module")" ]]' "the sound module's folder is left after removal"
if ((fail)); then exit 1; fi
echo "package check: installed, answered, played, in the menu, removed cleanly"
