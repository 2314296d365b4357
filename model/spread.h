// The spread of an ensemble's members on one day: their mean and the
// nearest-rank quantiles.
#pragma once

#include <vector>

/// Mean and quantiles of one day's values across the members.
struct Spread {
  double mean; ///< the values' sum (as a double) divided by their number
  int p5, p50, p95;
};

/// Rank (1-based) of the nearest-rank quantile of `percent` among `n`
/// values: the smallest r with r >= percent * n / 100, at least 1.
int nearest_rank(int percent, int n);

/// The spreads of the same members day after day. A day's values are sorted
/// from the previous day's order, which one day barely changes: an
/// insertion sort then takes about one step a member, and a day with the
/// same values as the last, none.
class DailySpread {
public:
  explicit DailySpread(int n);
  /// The spread of the next day's values, one per member (n >= 1 of them).
  Spread next(const int *values);

private:
  std::vector<int> order_;  ///< the members, by the last day's values
  std::vector<int> sorted_; ///< the last day's values in that order
  std::vector<int> last_;   ///< the last day's values, member by member
  Spread spread_{};         ///< their spread
};

/// The spread of `n` (>= 1) values.
Spread spread_of(const int *values, int n);
