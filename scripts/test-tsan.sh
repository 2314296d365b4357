#!/usr/bin/env bash
# Usage: test-tsan.sh [BUILD_DIR [CTEST_REGEX]]: builds the tests without the
# GUI with ThreadSanitizer and runs them (those matching CTEST_REGEX if
# given): ensembles, fits and the runner run on threads. Slow (the fit tests
# take about a quarter of an hour), so not part of scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build-tsan}")
filter=${2:-}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$out" -DTORVANE_GUI=OFF -DTORVANE_TSAN=ON -DTORVANE_BENCH=OFF -DBUILD_TESTING=ON \
  "${launcher[@]}" >/dev/null
cmake --build "$out" -j"$(nproc)"
# Every report fails the test that made it.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
ctest --test-dir "$out" --output-on-failure --timeout 3600 ${filter:+-R "$filter"}
