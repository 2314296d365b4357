// libFuzzer target: any bytes as a recorded-deaths file, through the reader
// the fit's --fit-data uses. A file that reads holds rows of real
// departments within its span, and says why when it does not.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fit/death_data.h"
#include "model/territory.h"

namespace {

void check(bool ok, const char *what) {
  if (ok)
    return;
  std::fprintf(stdout, "%s\n", what);
  std::fflush(stdout);
  __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t n) {
  const std::string text(reinterpret_cast<const char *>(data), n);
  DeathData d;
  std::string error;
  if (!read_death_text(text, d, error)) {
    check(!error.empty(), "refused without a reason");
    return 0;
  }
  check(error.empty(), "read with an error");
  check(!d.rows.empty(), "read without rows");
  check(d.last_date - d.first_date < MAX_DATA_DAYS, "span too long");
  for (const DeathRow &r : d.rows) {
    check(r.dept >= 0 && r.dept < NB_DEPTS, "department out of range");
    check(r.date >= d.first_date && r.date <= d.last_date, "date outside the span");
    check(r.deceased >= 0, "negative count");
  }
  return 0;
}
