#!/usr/bin/env bash
# Installs what is missing, builds into build-run/ and starts Reken-uil. The folder is its own, so
# that playing between two test runs never leaves build/ with test programs of another source.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREKENUIL_TESTS=OFF >/dev/null
cmake --build build-run
# The tunes are looked up in the current directory, so the game starts in its own folder.
cd build-run
exec ./rekenuil "$@"
