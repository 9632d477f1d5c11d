#!/bin/sh
# Remakes every file the game ships under assets/, from scratch and the same every time.
# Needs Debian's python3, imagemagick, librsvg2-bin and fonts-dejavu-core.
set -e
here=$(cd "$(dirname "$0")" && pwd)
exec /usr/bin/python3 -B -c 'import sys; sys.path.insert(0, sys.argv[1]); from assetgen import build; build.main(sys.argv[2])' \
    "$here" "$here/../assets"
