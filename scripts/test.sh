#!/usr/bin/env bash
# Builds from a clean build folder and runs every test, in three phases: CTest, every test binary
# shuffled in one process, and the fuzzing (scripts/fuzz.sh, a build of its own). Each phase runs
# whatever an earlier one found; the script ends with one line per phase (passed, failed or
# skipped) and fails when a phase failed. VEK_SANITIZE=ON builds with ASan and UBSan; VEK_JOBS
# sets how many jobs the builds and the tests run at once (the number of cores unless set).
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
SAN=${VEK_SANITIZE:-OFF}
JOBS=${VEK_JOBS:-$(nproc)}
export VEK_JOBS=$JOBS

ctest_result=skipped
shuffled_result=skipped
fuzzing_result=skipped
summary() {
  echo "ctest: $ctest_result"
  echo "shuffled: $shuffled_result"
  echo "fuzzing: $fuzzing_result"
}

if ! cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEK_WERROR=ON \
  -DVEK_SANITIZE="$SAN" || ! cmake --build "$BUILD_DIR" -j"$JOBS"; then
  echo "The build failed: no test was run."
  summary
  exit 1
fi
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest_log="$BUILD_DIR/ctest.log"
if ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$JOBS" --timeout 600 2>&1 | tee "$ctest_log"; then
  ctest_result=passed
else
  ctest_result=failed
fi
# The tests that were skipped, each with the reason it gave (its output in CTest's own log), in
# one list; the phase line counts them by reason.
skipped_list="$BUILD_DIR/ctest-skipped.txt"
: >"$skipped_list"
sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$ctest_log" | while read -r name; do
  reason=$(awk -v name="$name" '
    $0 ~ /^[0-9]+\/[0-9]+ Test: / { inside = (substr($0, index($0, "Test: ") + 6) == name) }
    inside && skip { print; exit }
    inside && /: Skipped$/ { skip = 1 }' "$BUILD_DIR/Testing/Temporary/LastTest.log" 2>/dev/null)
  echo "$name: ${reason:-no reason given}" >>"$skipped_list"
done
if [ -s "$skipped_list" ]; then
  root=$(grep -c -i 'root' "$skipped_list")
  other=$(($(wc -l <"$skipped_list") - root))
  counts=""
  [ "$root" -gt 0 ] && counts="$root skipped: need root"
  [ "$other" -gt 0 ] && counts="${counts:+$counts, }$other skipped: other reasons"
  ctest_result="$ctest_result ($counts; the list in $skipped_list)"
fi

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
if [ "$failed" -ne 0 ] || [ "$passed" -eq 0 ]; then
  shuffled_result="failed ($failed of $((passed + failed)) binaries, seed $SEED)"
else
  shuffled_result="passed ($passed binaries, seed $SEED)"
fi

# Short fuzz runs of the file readers where clang is installed (skipped otherwise).
fuzz_log="$BUILD_DIR/fuzz.log"
if scripts/fuzz.sh 2>&1 | tee "$fuzz_log"; then
  if skipped=$(grep -m1 '^Fuzzing skipped' "$fuzz_log"); then
    skipped=${skipped#Fuzzing skipped: }
    fuzzing_result="skipped (${skipped%.})"
  else
    fuzzing_result=passed
  fi
else
  fuzzing_result="failed (output in $fuzz_log)"
fi

summary
case "$ctest_result $shuffled_result $fuzzing_result" in
  *failed*) exit 1 ;;
esac
exit 0
