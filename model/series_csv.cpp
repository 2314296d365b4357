// Run series as CSV; the country's figures are the departments' sums (area_series.h).
#include "model/series_csv.h"

#include <cmath>
#include <vector>

#include "model/area_series.h"
#include "model/reproduction.h"
#include "model/territory.h"
#include "model/zone.h"

// Each name brings its own leading comma, so `first` must not end in one and a non-empty `last`
// must start with one.
void write_series_header(FILE *out, const char *first, const char *last) {
  std::fputs(first, out);
  for (const SeriesInfo &s : SERIES_TABLE)
    std::fprintf(out, ",%s", s.csv_name);
  std::fputs(last, out);
  std::fputc('\n', out);
}

namespace {

// Days of `area`, a department index or NATIONAL; the country's sums as they are.
void write_rows(FILE *out, Zone *const *zones, int area, int last_day, bool with_code,
                bool r_eff, const std::string &row_end) {
  // Computed once for the whole area; the vector stays empty without `r_eff`, and r[d] is read
  // only under the same flag.
  const std::vector<double> r =
      r_eff ? area_reproduction(zones, area, last_day) : std::vector<double>();
  for (int d = 0; d <= last_day; ++d) {
    if (with_code)
      std::fprintf(out, "%s,", official_code(area));
    std::fprintf(out, "%d", d);
    for (int s = 0; s < NB_SERIES; ++s)
      std::fprintf(out, ",%lld",
                   area == NATIONAL ? national_day(zones, s, d) : zones[area]->series[s][d]);
    if (r_eff)
      write_r_eff_field(out, r[d]);
    std::fputs(row_end.c_str(), out);
  }
}

} // namespace

// NaN still writes its comma, so the row keeps as many fields as the header.
void write_r_eff_field(FILE *out, double r) {
  if (std::isnan(r))
    std::fputc(',', out);
  else
    std::fprintf(out, ",%.3f", r);
}

bool write_series_csv(FILE *out, Zone *const *zones, int dept, int last_day, bool r_eff,
                      const std::vector<RunColumn> &run_columns) {
  // Both ends grow in the same order. With `r_eff` and a column seed of 7, the header ends in
  // ",r_eff,seed" and rows in ",7"; R varies by day, so write_rows puts it before row_end.
  std::string header_end = r_eff ? ",r_eff" : "", row_end;
  for (const RunColumn &c : run_columns) {
    header_end += "," + c.name;
    row_end += "," + c.value;
  }
  // Only rows need this newline: write_series_header adds its own.
  row_end += "\n";
  if (dept == ALL_DEPTS) {
    write_series_header(out, "code,day", header_end.c_str());
    for (int i = 0; i < NB_DEPTS; ++i)
      write_rows(out, zones, i, last_day, true, r_eff, row_end);
  } else {
    write_series_header(out, "day", header_end.c_str());
    write_rows(out, zones, dept, last_day, false, r_eff, row_end);
  }
  // The stream's error flag stays set once raised, so one check covers the earlier writes too.
  return !std::ferror(out);
}
