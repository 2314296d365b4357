// Golden-section search over one value, keeping the best trial it tried.
#pragma once

#include <cmath>

#include "fit/trial.h"

/// Searches [a, b] by golden section, `steps` steps after its first two
/// points. `score(x, t)` scores value x, making `t` (a copy of `best` when
/// called) the trial scored; `best` and `best_score` become the best tried,
/// if better than they were.
template <class Score>
void golden_section(double a, double b, int steps, const Score &score, Trial &best,
                    double &best_score) {
  const double phi = 0.5 * (std::sqrt(5.0) - 1);
  auto tried = [&](double x, Trial &t) {
    t = best;
    const double f = score(x, t);
    if (f < best_score) {
      best_score = f;
      best = t;
    }
    return f;
  };
  double c = b - phi * (b - a), d = a + phi * (b - a);
  Trial tc, td;
  double fc = tried(c, tc), fd = tried(d, td);
  for (int i = 0; i < steps; ++i) {
    if (fc < fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - phi * (b - a);
      fc = tried(c, tc);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + phi * (b - a);
      fd = tried(d, td);
    }
  }
}
