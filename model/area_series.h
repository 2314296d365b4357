// The series of an area, one department or the whole country, from the
// departments' series: the one place where departments add up to the
// country, with one overflow rule, for a run, a mean, an ensemble's members
// or the recorded figures alike.
#pragma once

#include <climits>

#include "model/series.h"

class Zone;

static_assert(every_series(Combine::SUM), "the country's figures here are the departments' sums");

/// A figure of the country where an int holds it: its sum, brought into
/// int range (the departments' counts may add up past it under extreme
/// parameters; the CSV files print the sum itself).
inline int count_of(long long sum) {
  return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

/// Adds days 0..days-1 of one department's series to the country's sums.
inline void add_department(const int *series, int days, long long *sums) {
  for (int d = 0; d < days; ++d)
    sums[d] += series[d];
}

/// The country's figure of series `state` of the 96 zones on `day`.
long long national_day(Zone *const *zones, int state, int day);

/// The country's series from departments' rows of `days` entries, row i at
/// rows + i * stride, `n_rows` of them (the recorded figures' table), as
/// counts held in ints.
void national_of_rows(const int *rows, int n_rows, int stride, int days, int *out);

/// Days 0..days-1 of series `state` of the area `area` (a department index,
/// or NATIONAL for the country, count_of its sums) of the 96 zones.
void area_series(Zone *const *zones, int area, int state, int days, int *out);
