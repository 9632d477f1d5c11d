#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs every test, the end-to-end test included;
# then builds once more with the address and undefined-behaviour sanitizers into build-asan/ and
# runs the tests that need no real window system there.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh --tests
# A compiler cache, when there is one, makes a second run or a second clone quick.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREKENUIL_TESTS=ON "${launcher[@]}" >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure --timeout 600 "$@"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DREKENUIL_TESTS=ON -DREKENUIL_SANITIZE=ON "${launcher[@]}" >/dev/null
cmake --build build-asan
# Leaks are not checked: the desktop libraries keep caches until the process ends. Reading aloud
# through a real speech service runs in build/ only: listing espeak-ng's thousands of voices through
# the sanitizers takes longer than a test may.
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure --timeout 600 -E '^(e2e|e2e_scale|e2e_wayland|a11y|install_game|tst_spraak)$' "$@"
