#!/usr/bin/env bash
# Installs the Debian packages Reken-uil needs, when they are missing.
# Usage: scripts/deps.sh [--tests | --bench]
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql libpq-dev qt6-translations-l10n libsdl2-mixer-dev libfluidsynth-dev timgm6mb-soundfont
          fonts-liberation libwayland-dev libxcb1-dev libfontconfig-dev qt6-base-private-dev wayland-protocols qt6-wayland libacl1-dev
          qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng espeak-ng)
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(xvfb xauth xdotool openbox imagemagick x11-utils python3 desktop-file-utils appstream groff-base
            dbus at-spi2-core python3-pyatspi weston postgresql pgbouncer iproute2 poppler-utils acl)
fi
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(libbenchmark-dev libxcb-damage0-dev xvfb xdotool openbox)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
  echo "Reken-uil needs these Debian packages. Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
