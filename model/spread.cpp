// Nearest-rank quantiles: a quantile is one of the values, never an
// interpolation, and with one member all of them are that member's value.
#include "model/spread.h"

#include <algorithm>
#include <numeric>

int nearest_rank(int percent, int n) {
  // In integers: a product of doubles such as 0.95 * 100 may land above the whole number.
  const long long r = (static_cast<long long>(percent) * n + 99) / 100;
  return static_cast<int>(std::max(1LL, r));
}

DailySpread::DailySpread(int n) : order_(n), sorted_(n) {
  std::iota(order_.begin(), order_.end(), 0);
}

Spread DailySpread::next(const int *values) {
  const int n = static_cast<int>(order_.size());
  if (!last_.empty() && std::equal(values, values + n, last_.begin()))
    return spread_;
  last_.assign(values, values + n);
  // Past a few moves a member, the order has changed too much to mend it
  // step by step: a full sort is then faster.
  long moves = 8L * n;
  bool mended = true;
  for (int j = 0; j < n && mended; ++j) {
    const int m = order_[j], v = values[m];
    int i = j;
    for (; i > 0 && sorted_[i - 1] > v; --i) {
      if (--moves < 0) {
        mended = false;
        break;
      }
      sorted_[i] = sorted_[i - 1];
      order_[i] = order_[i - 1];
    }
    sorted_[i] = v;
    order_[i] = m;
  }
  if (!mended) {
    std::sort(order_.begin(), order_.end(),
              [values](int a, int b) { return values[a] < values[b]; });
    for (int j = 0; j < n; ++j)
      sorted_[j] = values[order_[j]];
  }
  double sum = 0;
  for (int m = 0; m < n; ++m)
    sum += values[m];
  spread_ = {sum / n, sorted_[nearest_rank(5, n) - 1], sorted_[nearest_rank(50, n) - 1],
             sorted_[nearest_rank(95, n) - 1]};
  return spread_;
}

Spread spread_of(const int *values, int n) { return DailySpread(n).next(values); }
