// torvane-sim's timeline: --measure adds a period of measures, the first
// --measure being the first period; the model takes the periods before a run.
#pragma once

#include <cstdio>

#include "cli/ensemble_cli.h"
#include "model/measures.h"

/// What --measure and a scenario's periods ask for.
struct TimelineOptions {
  Measures measures;               ///< the periods; none: no timeline, the quarantine options alone
  bool first_from_measure = false; ///< the first period is a --measure's
  bool has_start_date = false;     ///< day 0 has a date (from a scenario)
  int start_date = 0;              ///< with has_start_date: day 0, days since 01/01/1970
};

/// Reads argv[i] when it is --measure, with its value (advancing `i`); a
/// value that does not read is told on `err`.
OptionParse parse_measure_option(int argc, const char *const *argv, int &i, TimelineOptions &t,
                                 FILE *err);

/// Refuses a first --measure given with --quarantine, --q-start or
/// --q-length (`q_option_given`), telling `err`.
bool check_timeline(const TimelineOptions &t, bool q_option_given, FILE *err);

/// Checks the periods `m` against a run of `days` days (with `sweep`, the
/// first period is the grid's: only the others are checked) and sets
/// Zone::measures to them. False, with the reason on `err`, when they do not
/// hold.
bool set_model_measures(const Measures &m, bool sweep, int days, FILE *err);
