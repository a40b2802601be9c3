#!/usr/bin/env bash
# Builds the program and starts it on the shipped example model.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" -j"$(nproc)"
if [ -x "$BUILD_DIR/bin/VEK2005" ]; then
  exec "$BUILD_DIR/bin/VEK2005" "$PWD/examples/portal-24m.vef"
fi
echo "Built. The main program VEK2005 is not there yet; see README.md."
