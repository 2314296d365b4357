// The fit itself: the trial that best meets the recorded deaths.
#pragma once

#include <functional>

#include "fit/death_data.h"
#include "fit/trial.h"

constexpr long MAX_FIT_RUNS = 3000; ///< runs one fit may make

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

/// Searches the start dates on a coarse grid, then day by day around the best
/// one; at each start date a derivative-free local search (BOBYQA) finds the
/// contagion factor (on a log scale) and the 76+ lethality. Quantities marked
/// fixed keep their initial values. The local searches at different start
/// dates run side by side on `settings.threads` threads. The result depends
/// only on the settings and the data, not on the number of threads.
FitResult fit_deaths(const FitSettings &settings, const DeathData &data,
                     const FitProgress &progress = FitProgress());
