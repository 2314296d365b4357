// Run series as CSV; the country's figures are the departments' sums (area_series.h).
#include "model/series_csv.h"

#include "model/area_series.h"
#include "model/territory.h"
#include "model/zone.h"

void write_series_header(FILE *out, const char *first) {
  std::fputs(first, out);
  for (const SeriesInfo &s : SERIES_TABLE)
    std::fprintf(out, ",%s", s.csv_name);
  std::fputc('\n', out);
}

namespace {

// Days of `area`, a department index or NATIONAL; the country's sums as they are.
void write_rows(FILE *out, Zone *const *zones, int area, int last_day, bool with_code) {
  for (int d = 0; d <= last_day; ++d) {
    if (with_code)
      std::fprintf(out, "%s,", official_code(area));
    std::fprintf(out, "%d", d);
    for (int s = 0; s < NB_SERIES; ++s)
      std::fprintf(out, ",%lld",
                   area == NATIONAL ? national_day(zones, s, d) : zones[area]->series[s][d]);
    std::fputc('\n', out);
  }
}

} // namespace

bool write_series_csv(FILE *out, Zone *const *zones, int dept, int last_day) {
  if (dept == ALL_DEPTS) {
    write_series_header(out, "code,day");
    for (int i = 0; i < NB_DEPTS; ++i)
      write_rows(out, zones, i, last_day, true);
  } else {
    write_series_header(out, "day");
    write_rows(out, zones, dept, last_day, false);
  }
  return !std::ferror(out);
}
