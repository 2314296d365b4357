// What a fitted run says about the epidemic, for the reader to check against
// what was measured: R before measures and under the quarantine, the share
// of people ever infected, the infection fatality, and its deaths beside the
// recorded ones.
#pragma once

#include "fit/trial.h"

struct Implied {
  double r_before = 0;      ///< the run's R(t), averaged over the days before the quarantine
  double r_quarantine = 0;  ///< averaged over the quarantine's days
  int quarantine_end = 0;   ///< day number of the quarantine's last day
  int last_day = 0;         ///< day number of the last data date
  double infected_quarantine_end = 0; ///< percent of the people ever infected by quarantine_end
  double infected_last_day = 0;       ///< by last_day
  double fatality = 0;      ///< percent of the infected who die, by the end of the run
  double fatality_by_bracket[4] = {};
  long long deaths_last_day = 0, recorded_last_day = 0; ///< national, cumulative
  long long peak_daily = 0, recorded_peak_daily = 0;    ///< the largest daily deaths over the data's dates
  int peak_date = 0, recorded_peak_date = 0;            ///< day numbers of the peaks
  /// With periods of measures (FitSettings::measures), for each period:
  int periods = 0;                                  ///< how many; 0 without
  double r_period[MAX_FIT_PERIODS] = {};            ///< R(t) averaged over its days
  int period_end[MAX_FIT_PERIODS] = {};             ///< day number of its last day
  double infected_period_end[MAX_FIT_PERIODS] = {}; ///< percent ever infected by then
};
