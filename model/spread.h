// The spread of an ensemble's members on one day: their mean and the
// nearest-rank quantiles.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

/// Mean and quantiles of one day's values across the members.
struct Spread {
  double mean; ///< the values' sum (as a double) divided by their number
  int p5, p50, p95;
};

/// Rank (1-based) of the nearest-rank quantile of `percent` among `n`
/// values: the smallest r with r >= percent * n / 100, at least 1.
int nearest_rank(int percent, int n);

/// The spread of `n` (>= 1) values.
Spread spread_of(const int *values, int n);

/// The spreads of the same `n` members over many days. Up to a thousand or
/// so members, sixteen days at a time go through one sorting network, a
/// day a lane: the same compare-exchanges whatever the values, so no
/// branch to mispredict. Beyond, day by day through spread_of.
class DaySpreads {
public:
  explicit DaySpreads(int n);
  /// The spread of each of days 0..days-1: member m's series is
  /// series[m][0..lengths[m]-1] (lengths[m] >= 1), its last value carried
  /// on past its end.
  void compute(const int *const *series, const int *lengths, int days, Spread *out);

  static constexpr int LANES = 16;
  /// One member's values on sixteen days.
  struct alignas(64) Row {
    int32_t day[LANES];
  };

private:
  int n_;
  std::vector<std::pair<int, int>> exchanges_; ///< empty beyond the network's size
  std::vector<Row> rows_;
  std::vector<int> values_;
};
