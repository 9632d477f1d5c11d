#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs every test, the end-to-end test included.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh --tests
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREKENUIL_TESTS=ON >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure --timeout 600 "$@"
