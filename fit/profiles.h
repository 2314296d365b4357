// What the data can tell of each fitted quantity: its profile (the best
// objective with the quantity held at values around the optimum, the
// others fitted again) and the 95 % interval read from it.
#pragma once

#include <functional>
#include <vector>

#include "fit/death_data.h"
#include "fit/trial.h"

struct ProfilePoint {
  double value;     ///< of the quantity held: day number, factor or percent
  double objective; ///< the best found with the others fitted again
  Trial trial;      ///< the trial that found it
};

struct Profile {
  bool fitted = false;              ///< false for a quantity held fixed by the fit
  std::vector<ProfilePoint> points; ///< in increasing value, the optimum among them
  double low = 0, high = 0;         ///< the 95 % interval
  /// An end cut by the quantity's range, the profile still under the
  /// threshold there: the data rule out no value beyond it.
  bool open_low = false, open_high = false;
};

struct Profiles {
  Profile of[NB_FIT_QUANTITIES];
  Profile compliance[MAX_FIT_PERIODS]; ///< of each period's compliance, 0..1
  /// How far above the optimum's objective a value's profile may lie and
  /// stay in its interval: from the scatter of the objective among
  /// stochastic members at the optimum.
  double threshold = 0;
  long runs = 0;
  bool cancelled = false;
};

/// Told the share done (0..1); returns false to stop.
using ProfileProgress = std::function<bool(double done)>;

/// The profiles of the quantities and compliances `settings` fits, around `best` (the
/// fit's result, objective `objective`), fitted again with the settings'
/// method, and their intervals. The result depends only on its inputs.
Profiles profile_fit(const FitSettings &settings, const DeathData &data, const Trial &best,
                     double objective, const ProfileProgress &progress = ProfileProgress());

/// The threshold of the intervals: 1.96 times the standard deviation, over
/// `members` stochastic members at `best`, of each member's own objective.
double objective_scatter(const FitSettings &settings, const DeathData &data, const Trial &best,
                         int members);
