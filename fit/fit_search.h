// The fit itself: the trial that best meets the recorded deaths.
#pragma once

#include <functional>

#include "fit/death_data.h"
#include "fit/trial.h"

/// Runs a deterministic fit makes at most; a stochastic one makes as many
/// again and then, per member, a few hundred trials more.
constexpr long MAX_FIT_RUNS = 4000;

struct FitResult {
  Trial best;
  double objective = 0;
  long runs = 0;
  bool cancelled = false; ///< stopped by the progress callback: `best` is the best so far
};

/// Told the share of the fit done (0..1, growing); returns false to stop the
/// fit. Called on the thread that called fit_deaths only, a few times a second.
using FitProgress = std::function<bool(double done)>;

/// Whether this build can fit (it needs NLopt).
bool fit_available();

/// Scans every other start date, the contagion factors on a log scale at
/// each with the 76+ lethality that best scales the run; then the days beside
/// the five best start dates, NLopt's DIRECT-L along the valley of good fits
/// from each, and BOBYQA from the best. A stochastic fit then searches the
/// same way near the deterministic optimum with the mean of its members.
/// Quantities marked fixed keep their initial values. The result is the best
/// trial run (never worse than the initial values). The searches at
/// different start dates run side by side on `settings.threads` threads; the
/// result depends only on the settings and the data, not on their number.
FitResult fit_deaths(const FitSettings &settings, const DeathData &data,
                     const FitProgress &progress = FitProgress());
