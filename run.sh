#!/usr/bin/env bash
# Installs what is missing, builds into build/ and starts Reken-uil.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREKENUIL_TESTS=OFF >/dev/null
cmake --build build
# The tunes are looked up in the current directory, so the game starts in its own folder.
cd build
exec ./rekenuil "$@"
