#!/usr/bin/env bash
# Builds from a clean build folder and runs every test. VEK_SANITIZE=ON builds with ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
SAN=${VEK_SANITIZE:-OFF}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEK_WERROR=ON \
  -DVEK_SANITIZE="$SAN"
cmake --build "$BUILD_DIR" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)" --timeout 600

# Every test binary once more, its tests shuffled in one process: no test may depend on what an
# earlier test of the binary left behind (the test main resets the global state before each test).
# VEK_SHUFFLE_SEED repeats a run's order.
SEED=${VEK_SHUFFLE_SEED:-$((RANDOM % 99999 + 1))}
# The time one shuffled binary may take (seconds); the slowest takes a few minutes.
SHUFFLE_TIMEOUT=${VEK_SHUFFLE_TIMEOUT:-900}
echo "Test binaries shuffled in one process, seed $SEED"
passed=0
failed=0
while read -r name; do
  [ -n "$name" ] || continue
  log="$BUILD_DIR/shuffled-$name.log"
  # A binary that hangs is ended (TERM, then KILL 30 s later) and named.
  status=0
  timeout -k 30 "$SHUFFLE_TIMEOUT" "$BUILD_DIR/bin/$name" --gtest_shuffle \
    --gtest_random_seed="$SEED" >"$log" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
      echo "TIMED OUT shuffled: $name after ${SHUFFLE_TIMEOUT} s (seed $SEED), output in $log"
    fi
    echo "FAILED shuffled: $name (seed $SEED), output in $log"
    grep -E '^\[  FAILED  \]|Failure$|ERROR: |runtime error' "$log" | head -20 || true
  fi
done <"$BUILD_DIR/test-binaries.txt"
echo "shuffled: $passed passed, $failed failed"
if [ "$failed" -ne 0 ]; then exit 1; fi

# Short fuzz runs of the file readers where clang is installed (skipped otherwise).
scripts/fuzz.sh
