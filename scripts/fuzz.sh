#!/usr/bin/env bash
# Short libFuzzer runs of the file readers (".vef", ".vek", ".S2K", ".con", the connection input
# ".vel"/".tdt"/".th", the DXF lines of a drawing import and the design-check library's readers of
# the scheme, the solver output ".OUT" and the design input ".tat"): builds the fuzzing
# configuration's targets with clang into ${BUILD_DIR}-fuzz and runs each target for
# VEK_FUZZ_SECONDS (30 s) on a copy of its seed corpus, with a fixed seed, VEK_JOBS targets at a
# time (the number of cores unless set). A crash, a leak, a sanitizer report, a
# slow input or a runaway memory use fails the script; the input that did it is kept in
# ${BUILD_DIR}-fuzz/fuzz/findings/. It also fails for a file that, read and saved again, does not
# read back the same (VEK_FUZZ_ROUNDTRIP=0 leaves the round trips out). Without clang and its
# libFuzzer runtime, or with VEK_FUZZ_SECONDS=0, it says that fuzzing was skipped and succeeds.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
FUZZ_DIR="${BUILD_DIR}-fuzz"
SECONDS_EACH=${VEK_FUZZ_SECONDS:-30}
TARGETS="vef vek s2k con"
TARGETS="$TARGETS vel"  # the connection input (".vel", ".tdt", ".th")
# The DXF line reader of the drawing control (the import of a frame from a drawing).
TARGETS="$TARGETS dxf"
# The design-check library's readers: the scheme, the solver output, the design input.
TARGETS="$TARGETS scheme out tat"

if [ "$SECONDS_EACH" = "0" ]; then
  echo "Fuzzing skipped: VEK_FUZZ_SECONDS=0."
  exit 0
fi
CXX_FUZZ=${VEK_FUZZ_CXX:-clang++}
if ! command -v "$CXX_FUZZ" >/dev/null 2>&1; then
  echo "Fuzzing skipped: $CXX_FUZZ is not installed."
  exit 0
fi
# The compiler must link a fuzz target with its sanitizers (the runtime is a package apart).
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
  >"$probe/probe.cpp"
if ! "$CXX_FUZZ" -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" \
  >/dev/null 2>&1; then
  echo "Fuzzing skipped: $CXX_FUZZ cannot link a libFuzzer target (libclang-rt-dev missing?)."
  exit 0
fi

JOBS=${VEK_JOBS:-$(nproc)}
build_start=$SECONDS
cmake -S . -B "$FUZZ_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEK_WERROR=ON \
  -DCMAKE_CXX_COMPILER="$CXX_FUZZ" -DVEK_FUZZ=ON
# Only the targets, their seeds and what they read.
cmake --build "$FUZZ_DIR" -j"$JOBS" --target fuzz_all
echo "Fuzzing build: $((SECONDS - build_start)) s"

# The targets write each input into a scratch folder: in memory where there is one.
scratch_root=/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch_root=/dev/shm; fi
scratch=$(mktemp -d "$scratch_root/vekfuzz.XXXXXX")
trap 'rm -rf "$probe" "$scratch"' EXIT
export TMPDIR="$scratch"
# The round trips (saved, read back, compared) are checked unless VEK_FUZZ_ROUNDTRIP=0.
export VEK_FUZZ_ROUNDTRIP=${VEK_FUZZ_ROUNDTRIP:-1}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
run_dir="$FUZZ_DIR/fuzz/run"
findings="$FUZZ_DIR/fuzz/findings"
rm -rf "$run_dir" "$findings"
# VEK_JOBS targets at a time, each for its own time.
run_target() {
  local t=$1 log="$run_dir/$1.log" status=0
  "$FUZZ_DIR/bin/fuzz_$t" -max_total_time="$SECONDS_EACH" -seed=2005 -timeout=25 \
    -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 -artifact_prefix="$findings/$t/" \
    "$run_dir/$t/corpus" >"$log" 2>&1 || status=$?
  echo "$status" >"$run_dir/$t.status"
}
running=0
for t in $TARGETS; do
  mkdir -p "$run_dir/$t/corpus" "$findings/$t"
  cp -R "$FUZZ_DIR/fuzz/seeds/$t/." "$run_dir/$t/corpus/"
  if [ "$running" -ge "$JOBS" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  echo "Fuzzing the $t reader for ${SECONDS_EACH} s"
  run_target "$t" &
  running=$((running + 1))
done
wait
failed=""
for t in $TARGETS; do
  log="$run_dir/$t.log"
  if [ "$(cat "$run_dir/$t.status" 2>/dev/null)" = "0" ]; then
    echo "The $t reader: $(grep -E '^Done [0-9]+ runs' "$log" || echo done)"
  else
    echo "Fuzzing the $t reader FAILED; the report (full log: $log):"
    grep -v -E '^(#[0-9]+|INFO:|\s+NEW_FUNC)' "$log" | tail -n 60
    echo "The input: $(ls "$findings/$t" | sed "s|^|$findings/$t/|" | tr '\n' ' ')"
    failed="$failed $t"
  fi
done
if [ -n "$failed" ]; then
  echo "Fuzzing found faults in:$failed"
  exit 1
fi
echo "Fuzzing found nothing."
