#!/usr/bin/env bash
# Builds every libFuzzer harness of fuzz/ with clang's sanitizers into OUT:
# the HTML viewer (html_fuzz), the parameter files (params_fuzz) and the
# recorded-deaths files (deaths_fuzz). With --smoke, runs each for a second on
# its seeds. Without a clang++ that builds libFuzzer targets it says so and
# exits 77 (the test command counts that as skipped).
#   usage: fuzz/build_fuzzers.sh OUT [--smoke]
# The run_*fuzz.sh scripts build through it, then fuzz for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$1
smoke=${2:-}
mkdir -p "$out"

probe='extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }'
if ! command -v clang++ >/dev/null 2>&1 ||
   ! echo "$probe" | clang++ -x c++ - -fsanitize=fuzzer -o "$out/probe" 2>/dev/null; then
  echo "fuzz harnesses: no clang++ with libFuzzer (Debian's clang and libclang-rt-14-dev), not built"
  exit 77
fi
# Rebuilds cost little through ccache, when there is one.
cache=$(command -v ccache || true)
flags=(-std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I.)

# The HTML viewer, with the manual's pictures as a table.
cmake -DDIR="$PWD/assets/manual" -DOUTPUT="$out/doc_images_table.cpp" -P manual/doc_images.cmake
$cache clang++ "${flags[@]}" manual/html_lexer.cpp manual/html_parser.cpp manual/html_elements.cpp \
  manual/html_layout.cpp manual/html_scroll.cpp manual/doc_images.cpp \
  "$out/doc_images_table.cpp" fuzz/html_fuzz.cpp -o "$out/html_fuzz"

# The model's vector code is GCC's: it is built by g++, in its plain build,
# without instrumentation; the parameter code and the checks are clang's.
mkdir -p "$out/params-model"
for src in model/*.cpp model/fast/*.cpp; do
  $cache g++ -std=c++17 -g -O2 -ffp-contract=off -fno-trapping-math -I. -DMODEL_ISA=isa_generic \
    -c "$src" -o "$out/params-model/$(basename "$src" .cpp).o"
done
$cache clang++ "${flags[@]}" params/text_scanner.cpp params/param_form.cpp params/numeric_params.cpp \
  fuzz/params_fuzz.cpp "$out"/params-model/*.o -pthread -o "$out/params_fuzz"

$cache clang++ "${flags[@]}" fit/death_data.cpp fit/calendar.cpp views/calendar.cpp \
  model/territory.cpp params/bounded_file.cpp assets/recorded_stats.cpp fuzz/deaths_fuzz.cpp \
  -o "$out/deaths_fuzz"

if [ "$smoke" = --smoke ]; then
  for target in html:seeds params:params-seeds deaths:deaths-seeds; do
    name=${target%%:*} seeds=fuzz/${target#*:}
    mkdir -p "$out/$name-smoke"
    ASAN_OPTIONS=detect_leaks=1 "$out/${name}_fuzz" -max_total_time=1 -timeout=10 \
      -artifact_prefix="$out/$name-" "$out/$name-smoke" "$seeds" 2>"$out/$name-smoke.log" ||
      { cat "$out/$name-smoke.log" >&2; exit 1; }
  done
fi
echo "fuzz harnesses: html_fuzz, params_fuzz and deaths_fuzz built in $out"
