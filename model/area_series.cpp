#include "model/area_series.h"

#include <algorithm>
#include <climits>

#include "model/territory.h"

namespace {

int clamped(long long v) { return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, v))); }

} // namespace

int area_count(const RunSeries &series, int area, int state, int day) {
  if (area != NATIONAL)
    return series[area][state][day];
  long long sum = 0;
  for (int i = 0; i < NB_DEPTS; ++i)
    sum += series[i][state][day];
  return clamped(sum);
}

void area_series(const RunSeries &series, int area, int state, int days, long long *sums, int *out) {
  if (area != NATIONAL) {
    std::copy(series[area][state], series[area][state] + days, out);
    return;
  }
  std::fill(sums, sums + days, 0LL);
  for (int i = 0; i < NB_DEPTS; ++i)
    for (int d = 0; d < days; ++d)
      sums[d] += series[i][state][d];
  for (int d = 0; d < days; ++d)
    out[d] = clamped(sums[d]);
}
