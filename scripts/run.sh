#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=$(bash scripts/bootstrap.sh | tail -1)
cmake -S . -B build -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build build -j"$(nproc)" --target torvane
exec ./build/torvane "$@"
