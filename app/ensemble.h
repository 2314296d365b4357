// Simulation > "Ensemble of 100": seeded stochastic members run while the
// window stays alive, then their medians shown with the 5-95 % band.
#pragma once

#include <vector>

#include "app/paired_difference.h"
#include "app/result_set.h"
#include "model/ensemble.h"
#include "model/r_spread.h"

struct UData;

constexpr int ENSEMBLE_SIZE = 100; ///< members of the menu's ensemble

/// An ensemble shown in the window.
struct ShownEnsemble {
  ResultSet set;             ///< each place's medians with their 5-95 % band
  EnsembleSettings settings; ///< what made it; `init_ctg_z` points into `init`
  std::vector<int> init;     ///< people infected on day 0, per department
  MemberTotals members;      ///< every member's national series, for paired comparisons
  std::vector<double> mean;  ///< each place's members' mean, laid out as `set.mid`

  double *mean_series(int area, int state) {
    return &mean[(static_cast<size_t>(place_of(area)) * NB_SERIES + state) * set.days];
  }
  const double *mean_series(int area, int state) const {
    return &mean[(static_cast<size_t>(place_of(area)) * NB_SERIES + state) * set.days];
  }
  std::vector<RSpread> r;    ///< each place's R(t) over the members, by place_of
};

/// Starts an ensemble of `members` with the current settings and the next
/// seed; a progress bar takes the heading's place and Escape cancels.
/// Returns at once: the members run between the window's events.
void start_ensemble(UData *ud, int members);

/// True while an ensemble is being made.
bool ensemble_running();

/// Stops the ensemble being made; what was shown stays.
void cancel_ensemble(UData *ud);

/// Drops the shown ensemble (a new run replaces it).
void drop_ensemble(UData *ud);

/// Members done, out of the ensemble's size, of the ensemble being made.
int ensemble_progress();
