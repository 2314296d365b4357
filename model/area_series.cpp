// Departments and the country: sums in long long, shown as ints within range.
#include "model/area_series.h"

#include <algorithm>
#include <vector>

#include "model/territory.h"
#include "model/zone.h"

long long national_day(Zone *const *zones, int state, int day) {
  long long sum = 0;
  for (int i = 0; i < NB_DEPTS; ++i)
    sum += zones[i]->series[state][day];
  return sum;
}

void national_of_rows(const int *rows, int n_rows, int stride, int days, int *out) {
  std::vector<long long> sums(static_cast<size_t>(days), 0);
  for (int i = 0; i < n_rows; ++i)
    add_department(rows + static_cast<size_t>(i) * stride, days, sums.data());
  std::transform(sums.begin(), sums.end(), out, count_of);
}

void area_series(Zone *const *zones, int area, int state, int days, int *out) {
  if (area != NATIONAL) {
    std::copy(zones[area]->series[state], zones[area]->series[state] + days, out);
    return;
  }
  // Zone by zone, so that each series is read in order.
  std::vector<long long> sums(static_cast<size_t>(days), 0);
  for (int i = 0; i < NB_DEPTS; ++i)
    add_department(zones[i]->series[state], days, sums.data());
  std::transform(sums.begin(), sums.end(), out, count_of);
}
