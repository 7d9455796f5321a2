#!/usr/bin/env bash
# Builds the program (release build in build/) and starts it. Arguments go to the program,
# for example a workspace file to open.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
JOBS=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$JOBS"
if [ ! -x build/bin/moldaris ]; then
  echo "The program is not built yet in this version of the sources." >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: MOLDARIS needs a desktop session with OpenGL." >&2
  echo "To run it without one, under a virtual display:  xvfb-run -a -s '-screen 0 1600x1000x24' build/bin/moldaris" >&2
  exit 1
fi
exec build/bin/moldaris "$@"
