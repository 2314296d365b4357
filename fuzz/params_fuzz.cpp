// libFuzzer target: any bytes as a parameter file, through the file reader.
// A file that loads cleanly saves and loads back to the same texts; whatever
// was read, the numbers it converts to run a few days without a negative
// count or a population that grows.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/network.h"
#include "model/policies.h"
#include "model/run.h"
#include "params/param_form.h"
#include "tests/population_property.h"

namespace {

void check(bool ok, const char *what, const std::string &detail = "") {
  if (ok)
    return;
  std::fprintf(stdout, "%s %s\n", what, detail.c_str());
  std::fflush(stdout);
  __builtin_trap();
}

std::string saved(const ParamForm &form) {
  char *text = nullptr;
  size_t n = 0;
  FILE *f = open_memstream(&text, &n);
  check(form.save(f), "save failed");
  std::fclose(f);
  std::string s(text, n);
  std::free(text);
  return s;
}

} // namespace

// The loader's messages would drown the fuzzer's own; the sanitizers write to
// the file descriptor, which stays open.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  stderr = std::fopen("/dev/null", "w");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t n) {
  static Zone **zones = build_network();
  FILE *f = fmemopen(const_cast<uint8_t *>(data), n, "rb");
  if (!f)
    return 0;
  ParamForm form;
  const int bad_line = form.load(f);
  std::fclose(f);

  if (bad_line == 0) {
    const std::string text = saved(form);
    ParamForm back;
    check(back.load_text(text.c_str()) == 0, "saved file does not load", text);
    for (int i = 0; i < NB_PARAM_FIELDS; ++i)
      check(back.fields[i] == form.fields[i], "field differs after a round trip", text);
    check(std::memcmp(back.counts, form.counts, sizeof form.counts) == 0,
          "counts differ after a round trip", text);
  }

  NumericParams numbers;
  form.stockage_valeurs(numbers);
  for (float v : numbers.leth_rt)
    check(v >= 0 && v <= 100, "lethality outside 0..100");
  copy_to_model(numbers);
  Zone::stoch = n % 2 == 0;
  Zone::type_conf = static_cast<int>(n / 2 % NB_POLICIES);
  prepare_run(zones, numbers.init_ctg_z, 2, 3);
  const int last = simulation(zones, 4);
  check(last >= 0 && last < 4, "run length", std::to_string(last));
  const std::string fault = population_fault(zones, last, people_at_start(numbers.init_ctg_z));
  check(fault.empty(), "population property", fault);
  return 0;
}
