#!/usr/bin/env bash
# Fuzzes the recorded-deaths reader (--fit-data) with libFuzzer under
# AddressSanitizer and UndefinedBehaviorSanitizer, for a bounded time: any
# bytes as a deaths file, and what a file that reads holds.
#   usage: fuzz/run_deaths_fuzz.sh [seconds]      (default 300)
# Needs Debian's clang and its libFuzzer runtime (packages clang and
# libclang-rt-14-dev); they are installed through apt when missing. Builds in
# build-fuzz/ (or $FUZZ_DIR), keeps the corpus in its deaths-corpus/, and
# writes any crashing input there as deaths-crash-*. The test command only
# builds the harnesses (fuzz/build_fuzzers.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
source fuzz/clang_fuzzer.sh
prepare_fuzzing deaths-corpus

ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  "$out/deaths_fuzz" -max_total_time="$seconds" -max_len=8192 -timeout=20 \
  -artifact_prefix="$out/deaths-" "$out/deaths-corpus" fuzz/deaths-seeds
