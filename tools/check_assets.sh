#!/bin/sh
# Renders each tune with FluidSynth and measures it with sox; checks the sound effects,
# the mascot animations' frame separators and delays, the picture sizes, and that every picture's
# twice-size twin (name@2x.ext) is exactly twice as large with the same frames and delays.
# Needs fluidsynth, timgm6mb-soundfont, sox and imagemagick.
set -e
here=$(cd "$(dirname "$0")" && pwd)
exec /usr/bin/python3 -B -c 'import sys; sys.path.insert(0, sys.argv[1]); from assetgen import check; sys.exit(check.main(sys.argv[2]))' \
    "$here" "$here/../assets"
