// A forecast band that carries how sure the fitted values are, not only the
// model's randomness: each member runs at values drawn along the profiles.
#pragma once

#include <cstdint>
#include <vector>

#include "fit/profiles.h"
#include "fit/trial.h"

/// `members` trials drawn along the profiles of `p` around `best` (objective
/// `objective`): member m takes the fitted quantities' profiles in turn, and
/// on its profile a point drawn with the weight a normal law gives it, the
/// profile's rise over the threshold read as 1.96 standard deviations,
/// times the span of values the point stands for. The point's trial is the
/// refit at it, so the other quantities follow the valley of good fits. The
/// draws depend only on the inputs and `seed`. With no profile, every
/// member is `best`.
std::vector<Trial> trials_along_profiles(const Profiles &p, const Trial &best, double objective, int members,
                                         uint64_t seed);

struct ForecastBand {
  int from = 0;                       ///< day number of the first value
  std::vector<long long> p5, p50, p95; ///< national deceased, one a day
};

/// Runs stochastic member m of `trials[m]` for each m and gives the 5, 50
/// and 95 % of their national deceased from day number `from` to `to`.
ForecastBand forecast_band(const FitSettings &settings, const DeathData &data, const std::vector<Trial> &trials,
                           int from, int to);
