#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=$(bash scripts/bootstrap.sh | tail -1)
# Only the program: the tests and benchmarks need packages this does not install.
cmake -S . -B build -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_TESTING=OFF -DTORVANE_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target torvane
exec ./build/torvane "$@"
