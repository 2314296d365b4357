// Builds without NLopt: no fitting.
#include "fit/fit_search.h"

bool fit_available() { return false; }

FitResult fit_deaths(const FitSettings &settings, const DeathData &, const FitProgress &) {
  FitResult r;
  r.best = settings.initial;
  r.cancelled = true;
  return r;
}
