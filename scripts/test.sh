#!/usr/bin/env bash
# Builds from a clean build folder and runs every test, in phases: the build, CTest (every test
# once, each test binary's tests in shuffled shards, the seed printed) and the fuzzing
# (scripts/fuzz.sh, a build of its own). Each phase runs whatever an earlier one found; the script
# ends with one line per phase (its result and its time) and fails when a phase failed.
# VEK_SANITIZE=ON builds with ASan and UBSan; VEK_JOBS sets how many jobs the builds and the tests
# run at once (the number of cores unless set).
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
SAN=${VEK_SANITIZE:-OFF}
JOBS=${VEK_JOBS:-$(nproc)}
export VEK_JOBS=$JOBS
# The shards of each test binary: enough for CTest to keep every job busy to the end.
SHARDS=${VEK_TEST_SHARDS:-4}
# The time one shard may take (seconds).
TEST_TIMEOUT=${VEK_TEST_TIMEOUT:-900}

build_result=skipped
ctest_result=skipped
fuzzing_result=skipped
build_time=""
ctest_time=""
fuzzing_time=""
script_start=$SECONDS

# The processor time (user + system, seconds) of the script's finished commands so far, in
# CPU_NOW (`times` run in this shell: a subshell would count only its own children).
times_file=$(mktemp)
trap 'rm -f "$times_file"' EXIT
cpu_now() {
  times >"$times_file"
  CPU_NOW=$(awk 'NR == 2 {
    for (i = 1; i <= NF; i++) { split($i, ms, "m"); sub("s", "", ms[2]); t += ms[1] * 60 + ms[2] }
    printf "%d\n", t }' "$times_file")
}
phase_start=0
phase_cpu=0
start_phase() {
  phase_start=$SECONDS
  cpu_now
  phase_cpu=$CPU_NOW
}
# The time of the phase that started last, "<wall> s, processor <cpu> s", in PHASE_TIME.
end_phase() {
  cpu_now
  PHASE_TIME="$((SECONDS - phase_start)) s, processor $((CPU_NOW - phase_cpu)) s"
}
summary() {
  echo "build: $build_result${build_time:+ ($build_time)}"
  echo "ctest: $ctest_result${ctest_time:+ ($ctest_time)}"
  echo "fuzzing: $fuzzing_result${fuzzing_time:+ ($fuzzing_time)}"
  echo "total: $((SECONDS - script_start)) s"
}

start_phase
if ! cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEK_WERROR=ON \
  -DVEK_SANITIZE="$SAN" -DVEK_TEST_SHARDS="$SHARDS" || ! cmake --build "$BUILD_DIR" -j"$JOBS"; then
  build_result=failed
  end_phase
  build_time=$PHASE_TIME
  echo "The build failed: no test was run."
  summary
  exit 1
fi
build_result=passed
end_phase
build_time=$PHASE_TIME

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The shards run their tests in an order shuffled with this seed: no test may depend on what an
# earlier test of its binary left behind (the test main resets the global state before each
# test). VEK_SHUFFLE_SEED repeats a run's order.
SEED=${VEK_SHUFFLE_SEED:-$((RANDOM % 99999 + 1))}
export GTEST_RANDOM_SEED=$SEED
echo "CTest: every test binary in $SHARDS shards, the tests of each shuffled with seed $SEED"
start_phase
ctest_log="$BUILD_DIR/ctest.log"
if ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$JOBS" --timeout "$TEST_TIMEOUT" 2>&1 |
  tee "$ctest_log"; then
  ctest_result="passed (seed $SEED)"
else
  ctest_result="failed (seed $SEED)"
  # The failing tests by name, each after its shard (the shard's output is in the log above); a
  # test that ended its shard (a crash, a sanitizer report, the time limit) did not finish.
  awk '
    function flush() {
      if (running != "") print "FAILED: " shard ": " running " (did not finish)"
      running = ""
    }
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { flush(); shard = $4 }
    /^\[ RUN      \] / { running = $4 }
    /^\[       OK \] |^\[  SKIPPED \] / { running = "" }
    /^\[  FAILED  \] [^ ]+ \(/ { print "FAILED: " shard ": " $4; running = "" }
    END { flush() }' "$ctest_log"
fi
# The tests that were skipped, each with the reason it gave (read from the tests' output in
# CTest's own log), in one list; the phase line counts them by reason.
skipped_list="$BUILD_DIR/ctest-skipped.txt"
awk '
  /^\[ RUN      \] / { reason = "" }
  wanted { if ($0 !~ /^\[  SKIPPED \]/) reason = $0; wanted = 0 }
  /: Skipped$/ { wanted = 1 }
  /^\[  SKIPPED \] [^ ]+ \(/ { print $4 ": " (reason == "" ? "no reason given" : reason) }
' "$BUILD_DIR/Testing/Temporary/LastTest.log" 2>/dev/null | sort -u >"$skipped_list"
if [ -s "$skipped_list" ]; then
  root=$(grep -c -i 'root' "$skipped_list")
  other=$(($(wc -l <"$skipped_list") - root))
  counts=""
  [ "$root" -gt 0 ] && counts="$root skipped: need root"
  [ "$other" -gt 0 ] && counts="${counts:+$counts, }$other skipped: other reasons"
  ctest_result="$ctest_result ($counts; the list in $skipped_list)"
fi
end_phase
ctest_time=$PHASE_TIME

# Short fuzz runs of the file readers where clang is installed (skipped otherwise).
start_phase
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
end_phase
fuzzing_time=$PHASE_TIME
if fuzz_build=$(grep -m1 '^Fuzzing build: ' "$fuzz_log"); then
  fuzzing_time="$fuzzing_time; ${fuzz_build#Fuzzing }"
fi

summary
case "$build_result $ctest_result $fuzzing_result" in
  *failed*) exit 1 ;;
esac
exit 0
