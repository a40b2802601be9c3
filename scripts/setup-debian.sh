#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the README's other commands need (ccache
# for the compiler launcher, valgrind for the instruction counts of the benchmarks).
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  build-essential cmake ninja-build pkg-config \
  qt6-base-dev libgl-dev libeigen3-dev \
  libgtest-dev libgmock-dev googletest libbenchmark-dev \
  libsuitesparse-dev libopenblas0-serial \
  clang libclang-rt-dev \
  xvfb xauth \
  python3-ezdxf \
  ccache valgrind >/dev/null
