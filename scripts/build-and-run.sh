#!/usr/bin/env bash
# Builds the program and starts it on the example model. The model opened is the copy that the
# build puts into the program folder (build/bin/examples/), so the files a run writes beside the
# model stay out of the source tree.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" -j"${VEK_JOBS:-$(nproc)}"
BIN_DIR=$(cd "$BUILD_DIR/bin" && pwd)
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "No display to show the program on: run it from a desktop session, or as" >&2
  echo "  xvfb-run -s '-screen 0 1280x800x24' $0" >&2
  exit 1
fi
exec "$BIN_DIR/VEK2005" "$BIN_DIR/examples/portal-24m.vef"
