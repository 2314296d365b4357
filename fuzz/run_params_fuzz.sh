#!/usr/bin/env bash
# Fuzzes the parameter file loader with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, for a bounded time: reading, the save/load round
# trip, the conversion to numbers and a few days of a run with them.
#   usage: fuzz/run_params_fuzz.sh [seconds]      (default 300)
# Needs Debian's clang and its libFuzzer runtime (packages clang and
# libclang-rt-14-dev); they are installed through apt when missing. Builds in
# build-fuzz/ (or $FUZZ_DIR), keeps the corpus in its params-corpus/, and
# writes any crashing input there as params-crash-*. The test command only
# builds the harnesses (fuzz/build_fuzzers.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
source fuzz/clang_fuzzer.sh
prepare_fuzzing params-corpus

ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  "$out/params_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=20 \
  -dict=fuzz/params.dict -artifact_prefix="$out/params-" "$out/params-corpus" fuzz/params-seeds
