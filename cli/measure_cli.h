// torvane-sim's timeline options: --measure adds a period of measures,
// --scenario reads a scenario file into the options given before the ones
// after it.
#pragma once

#include <cstdio>

#include "cli/ensemble_cli.h"

struct SimOptions;

/// Reads argv[i] when it is --measure or --scenario, with its value
/// (advancing `i`); a value that does not read or a scenario file that does
/// not load is told on `err`.
OptionParse parse_timeline_option(int argc, const char *const *argv, int &i, SimOptions &o,
                                  FILE *err);

/// Refuses a first --measure with --quarantine, --q-start or --q-length, and
/// makes the first period the one of --quarantine, --q-start and --q-length.
bool settle_timeline(SimOptions &o, FILE *err);

/// Checks the periods of `o` against a run of `days` days (a sweep's first
/// period is its grid's: only the others are checked) and sets
/// Zone::measures to them, or to none without periods. False, with the
/// reason on `err`, when they do not hold.
bool set_model_measures(const SimOptions &o, int days, FILE *err);
