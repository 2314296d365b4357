// Run series as CSV; national figures are sums over the 96 zones.
#include "model/series_csv.h"

#include <cmath>
#include <vector>

#include "model/reproduction.h"
#include "model/territory.h"
#include "model/zone.h"

void write_series_header(FILE *out, const char *first, const char *last) {
  std::fputs(first, out);
  for (const SeriesInfo &s : SERIES_TABLE)
    std::fprintf(out, ",%s", s.csv_name);
  std::fputs(last, out);
  std::fputc('\n', out);
}

namespace {

void write_rows(FILE *out, Zone *const *zones, int first, int last, int last_day, bool with_code,
                bool r_eff) {
  const std::vector<double> r = r_eff ? area_reproduction(zones, first, last, last_day)
                                      : std::vector<double>();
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
    if (r_eff)
      write_r_eff_field(out, r[d]);
    std::fputc('\n', out);
  }
}

} // namespace

void write_r_eff_field(FILE *out, double r) {
  if (std::isnan(r))
    std::fputc(',', out);
  else
    std::fprintf(out, ",%.3f", r);
}

bool write_series_csv(FILE *out, Zone *const *zones, int dept, int last_day, bool r_eff) {
  const char *header_end = r_eff ? ",r_eff" : "";
  if (dept == ALL_DEPTS) {
    write_series_header(out, "code,day", header_end);
    for (int i = 0; i < NB_DEPTS; ++i)
      write_rows(out, zones, i, i, last_day, true, r_eff);
  } else {
    write_series_header(out, "day", header_end);
    if (dept == NATIONAL)
      write_rows(out, zones, 0, NB_DEPTS - 1, last_day, false, r_eff);
    else
      write_rows(out, zones, dept, dept, last_day, false, r_eff);
  }
  return !std::ferror(out);
}
