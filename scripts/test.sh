#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, then the same tests
# built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=$(bash scripts/bootstrap.sh | tail -1)
jobs=$(nproc)

# GUI tests need a display: one virtual X server for all the suites. Xvfb
# picks a free display number itself, so parallel runs never share one.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null; rm -f "$display_file"' EXIT
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
[ -s "$display_file" ] || { echo "test.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$display_file")"

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_PREFIX_PATH="$prefix" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

run_suite build
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
  run_suite build-sanitize -DTORVANE_SANITIZE=ON -DTORVANE_BENCH=OFF
