# Sourced by the fuzz scripts: makes sure clang++ can build libFuzzer
# targets, installing Debian's clang and its runtime through apt when not.
#   usage: ensure_clang_fuzzer SCRATCH_DIR
ensure_clang_fuzzer() {
  local probe='extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }'
  if echo "$probe" | clang++ -x c++ - -fsanitize=fuzzer -o "$1/probe" 2>/dev/null; then
    return
  fi
  local sudo=
  [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq clang libclang-rt-14-dev
}

# Sets `out` to the fuzzing folder ($FUZZ_DIR, or build-fuzz/), makes its
# corpus folder CORPUS, and builds every harness there.
#   usage: prepare_fuzzing CORPUS
prepare_fuzzing() {
  out=${FUZZ_DIR:-build-fuzz}
  mkdir -p "$out/$1"
  ensure_clang_fuzzer "$out"
  bash fuzz/build_fuzzers.sh "$out"
}
