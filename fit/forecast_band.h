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
/// member is `best`. A period of `settings`' measures that starts after the
/// last date of `data` is one the data cannot see: whatever compliance the
/// fit held it at, each member draws its own evenly from 0 to 1.
std::vector<Trial> trials_along_profiles(const FitSettings &settings, const DeathData &data,
                                         const Profiles &p, const Trial &best, double objective,
                                         int members, uint64_t seed);

struct ForecastBand {
  int from = 0;                       ///< day number of the first value
  std::vector<long long> p5, p50, p95; ///< national deceased, one a day
};

/// The last day a forecast of a fit runs to: the last data date or the last
/// day of the settings' measures (their quarantine when they have no
/// periods), whichever is later, and within the run of `best` (its
/// parameter set's length, at most the series' days). Past it the model
/// would run with no measures at all, which neither the data nor the
/// measures speak for: an epidemic let loose until the run ends.
int forecast_end(const FitSettings &settings, const DeathData &data, const Trial &best);

/// Runs member m of `trials[m]` for each m with the settings' method and
/// gives the 5, 50 and 95 % of their national deceased from day number
/// `from` to `to`: a deterministic fit's band holds the uncertainty of its
/// values alone, since its values are the deterministic model's, and a
/// stochastic member at them would run a different model (its mean lies
/// above the deterministic run).
ForecastBand forecast_band(const FitSettings &settings, const DeathData &data, const std::vector<Trial> &trials,
                           int from, int to);
