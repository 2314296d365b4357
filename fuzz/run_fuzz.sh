#!/usr/bin/env bash
# Fuzzes the HTML viewer's lexer, parser and layout with libFuzzer under
# AddressSanitizer and UndefinedBehaviorSanitizer, for a bounded time.
#   usage: fuzz/run_fuzz.sh [seconds]      (default 300)
# Needs Debian's clang and its libFuzzer runtime (packages clang and
# libclang-rt-14-dev); they are installed through apt when missing. Builds in
# build-fuzz/ (or $FUZZ_DIR), keeps the corpus there, and writes any crashing
# input there as crash-*. The test command only builds the harnesses
# (fuzz/build_fuzzers.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
source fuzz/clang_fuzzer.sh
prepare_fuzzing corpus

# The manual itself is the best seed: print it, with a width and a height in front.
printf '#include <cstdio>\nextern const char _html_man[];\nint main() { std::fputs("\\x80\\xa0", stdout); std::fputs(_html_man, stdout); }\n' |
  clang++ -std=c++17 -I. -x c++ - -x none manual/manual_text.cpp -o "$out/print_manual"
"$out/print_manual" > "$out/corpus/manual.html"

ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  "$out/html_fuzz" -max_total_time="$seconds" -max_len=20000 -timeout=10 \
  -dict=fuzz/html.dict -artifact_prefix="$out/" "$out/corpus" fuzz/seeds
