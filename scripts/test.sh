#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, then the same tests
# built with AddressSanitizer and UndefinedBehaviorSanitizer, then the build
# without the GUI cross-compiled for 64-bit ARM, its tests run under qemu-user.
set -euo pipefail
cd "$(dirname "$0")/.."
# No unit may include, through others, what includes it.
tools/include_cycles
prefix=$(bash scripts/bootstrap.sh --tests | tail -1)
jobs=$(nproc)

# GUI tests need a display: one virtual X server for all the suites.
source scripts/xvfb.sh
start_xvfb
trap 'kill $XVFB_PID 2>/dev/null' EXIT

# Each stage says how long it took, so that the command's time can be read
# from its log.
timed() {
  local stage=$1 start=$SECONDS; shift
  "$@"
  echo "test.sh: $stage took $((SECONDS - start)) s" >&2
}

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_PREFIX_PATH="$prefix" "$@" >/dev/null
  timed "$dir: build" cmake --build "$dir" -j"$jobs"
  timed "$dir: tests" ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

run_suite build -DBUILD_TESTING=ON -DTORVANE_BENCH=ON
# Under the sanitizers each test binary runs whole (process starts are dear
# there); the build above runs every test in its own process.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
  run_suite build-sanitize -DTORVANE_SANITIZE=ON -DTORVANE_BENCH=OFF -DBUILD_TESTING=ON \
    -DTORVANE_TEST_BINARIES_WHOLE=ON

timed "arm64: build and tests" bash scripts/test-arm64.sh
echo "test.sh: every test passed in $SECONDS s" >&2
