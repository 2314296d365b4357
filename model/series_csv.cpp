// Run series as CSV; national figures are sums over the 96 zones.
#include "model/series_csv.h"

#include "model/territory.h"
#include "model/zone.h"

void write_series_header(FILE *out, const char *first) {
  std::fputs(first, out);
  for (const SeriesInfo &s : SERIES_TABLE)
    std::fprintf(out, ",%s", s.csv_name);
  std::fputc('\n', out);
}

namespace {

void write_rows(FILE *out, Zone *const *zones, int first, int last, int last_day, bool with_code) {
  for (int d = 0; d <= last_day; ++d) {
    long long sum[NB_SERIES] = {};
    for (int i = first; i <= last; ++i)
      for (int s = 0; s < NB_SERIES; ++s)
        sum[s] += zones[i]->series[s][d];
    if (with_code)
      std::fprintf(out, "%s,", official_code(first));
    std::fprintf(out, "%d", d);
    for (long long v : sum)
      std::fprintf(out, ",%lld", v);
    std::fputc('\n', out);
  }
}

} // namespace

bool write_series_csv(FILE *out, Zone *const *zones, int dept, int last_day) {
  if (dept == ALL_DEPTS) {
    write_series_header(out, "code,day");
    for (int i = 0; i < NB_DEPTS; ++i)
      write_rows(out, zones, i, i, last_day, true);
  } else {
    write_series_header(out, "day");
    if (dept == NATIONAL)
      write_rows(out, zones, 0, NB_DEPTS - 1, last_day, false);
    else
      write_rows(out, zones, dept, dept, last_day, false);
  }
  return !std::ferror(out);
}
