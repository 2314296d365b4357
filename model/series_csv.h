// A run's daily series as CSV, for the headless runner and the program's
// export alike.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "model/zone.h"

/// A column holding one value for the whole run, such as a setting it was given.
struct RunColumn {
  std::string name;  ///< its header
  std::string value; ///< its text on every row
};

/// Writes the header line: `first` (such as "day"), then the series' names,
/// then `last` (such as ",r_eff").
void write_series_header(FILE *out, const char *first, const char *last = "");

/// Writes `day,sane,immunised,contaminated,ill,deceased,hospitalised` and
/// days 0..last_day of the country (NATIONAL), of department `dept`, or of
/// every department in table order with a leading `code` column (ALL_DEPTS).
/// With `r_eff`, a last column `r_eff`: R(t) of the area (see
/// model/reproduction.h) as "%.3f", empty where undefined.
/// Then each of `run_columns`, in order. Returns false when a write failed.
bool write_series_csv(FILE *out, Zone *const *zones, int dept, int last_day, bool r_eff = false,
                      const std::vector<RunColumn> &run_columns = {});

/// Writes ",R" as the `r_eff` column does: "%.3f", or "," alone for NaN.
void write_r_eff_field(FILE *out, double r);
