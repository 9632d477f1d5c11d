#!/usr/bin/env bash
# Builds the Debian package of Reken-uil into dist-out/ (from build/, configured for release).
# With --check (as root, on a machine where it may install): installs the package with apt-get,
# checks that the program, its sound module, its menu entry and its data are in place and that the
# program answers, then removes it again and checks that none of its files are left.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ "${1:-}" == "--check" ]]; then scripts/deps.sh --tests; else scripts/deps.sh; fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREKENUIL_TESTS=OFF >/dev/null
cmake --build build
mkdir -p dist-out
(cd dist-out && cpack -G DEB --config ../build/CPackConfig.cmake >/dev/null)
deb=$(ls -t dist-out/rekenuil_*.deb | head -n 1)
echo "package: $deb"
[[ "${1:-}" == "--check" ]] || exit 0

if dpkg-query -W -f='${Status}' rekenuil 2>/dev/null | grep -q "install ok installed"; then
  echo "rekenuil is installed already; not touching it" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -q "./$deb" >/dev/null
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
for dep in timgm6mb-soundfont fonts-liberation libsdl2-mixer-2.0-0 libfluidsynth3 libqt6widgets6; do
  expect "dpkg-deb -f '$deb' Depends | grep -q '$dep'" "the package does not depend on $dep"
done
apt-get remove -y -q rekenuil >/dev/null
left=$(while read -r f; do [[ -f "$f" || -L "$f" ]] && echo "$f"; done <<<"$files" || true)
expect '[[ -z "$left" ]]' "files left after removal: $left"
expect '[[ ! -d /usr/share/rekenuil ]]' "/usr/share/rekenuil is left after removal"
expect '[[ -z "$module" || ! -d "$(dirname "$module")" ]]' "the sound module's folder is left after removal"
if ((fail)); then exit 1; fi
echo "package check: installed, answered, in the menu, removed cleanly"
