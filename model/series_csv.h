// A run's daily series as CSV, for the headless runner and the program's
// export alike.
#pragma once

#include <cstdio>

#include "model/zone.h"

/// Writes the header line: `first` (such as "day"), then the series' names.
void write_series_header(FILE *out, const char *first);

/// Writes `day,sane,immunised,contaminated,ill,deceased,hospitalised` and
/// days 0..last_day of the country (NATIONAL), of department `dept`, or of
/// every department in table order with a leading `code` column (ALL_DEPTS).
/// Returns false when a write failed.
bool write_series_csv(FILE *out, Zone *const *zones, int dept, int last_day);
