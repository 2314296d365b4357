#!/usr/bin/env bash
# Fuzzes the parameter file loader with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, for a bounded time: reading, the save/load round
# trip, the conversion to numbers and a few days of a run with them.
#   usage: fuzz/run_params_fuzz.sh [seconds]      (default 300)
# Needs Debian's clang and its libFuzzer runtime (packages clang and
# libclang-rt-14-dev); they are installed through apt when missing. Builds in
# build-fuzz/ (or $FUZZ_DIR), keeps the corpus in its params-corpus/, and
# writes any crashing input there as params-crash-*. Not part of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
out=${FUZZ_DIR:-build-fuzz}
mkdir -p "$out/params-corpus"

source fuzz/clang_fuzzer.sh
ensure_clang_fuzzer "$out"

# The model's vector code is GCC's: it is built by g++, in its plain build,
# without instrumentation; the parameter code and the checks are clang's.
mkdir -p "$out/params-model"
for src in model/*.cpp; do
  g++ -std=c++17 -g -O2 -ffp-contract=off -fno-trapping-math -I. -DMODEL_ISA=isa_generic \
    -c "$src" -o "$out/params-model/$(basename "$src" .cpp).o"
done
flags=(-std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I.)
clang++ "${flags[@]}" params/text_scanner.cpp params/param_form.cpp params/numeric_params.cpp \
  fuzz/params_fuzz.cpp "$out"/params-model/*.o -pthread -o "$out/params_fuzz"

ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  "$out/params_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=20 \
  -dict=fuzz/params.dict -artifact_prefix="$out/params-" "$out/params-corpus" fuzz/params-seeds
