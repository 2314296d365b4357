// The spread of an ensemble's members on one day: their mean and the
// nearest-rank quantiles.
#pragma once

/// Mean and quantiles of one day's values across the members.
struct Spread {
  double mean; ///< the values' sum (as a double) divided by their number
  int p5, p50, p95;
};

/// Rank (1-based) of the nearest-rank quantile of `percent` among `n`
/// values: the smallest r with r >= percent * n / 100, at least 1.
int nearest_rank(int percent, int n);

/// The spread of `n` (>= 1) values; reorders them.
Spread spread_of(int *values, int n);
