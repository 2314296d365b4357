// Nearest-rank quantiles: a quantile is one of the values, never an
// interpolation, and with one member all of them are that member's value.
#include "model/spread.h"

#include <algorithm>

int nearest_rank(int percent, int n) {
  // In integers: a product of doubles such as 0.95 * 100 may land above the whole number.
  const long long r = (static_cast<long long>(percent) * n + 99) / 100;
  return static_cast<int>(std::max(1LL, r));
}

Spread spread_of(int *values, int n) {
  double sum = 0;
  for (int i = 0; i < n; ++i)
    sum += values[i];
  Spread s;
  s.mean = sum / n;
  int *const end = values + n;
  // Rising ranks: each search only looks at the part above the last one.
  int *p = values + nearest_rank(5, n) - 1;
  std::nth_element(values, p, end);
  s.p5 = *p;
  int *q = values + nearest_rank(50, n) - 1;
  std::nth_element(p, q, end);
  s.p50 = *q;
  int *r = values + nearest_rank(95, n) - 1;
  std::nth_element(q, r, end);
  s.p95 = *r;
  return s;
}
