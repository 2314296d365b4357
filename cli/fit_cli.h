// torvane-sim --fit: fits the model to recorded deaths from the command line.
#pragma once

#include <cstdio>
#include <string>

#include "model/measures.h"
#include "model/policies.h"
#include "params/param_form.h"

struct FitOptions {
  std::string data;       ///< CSV of recorded deaths, or empty for the built-in 2020 series
  bool fixed[3] = {};     ///< start, contagion, lethality_76 held fixed
  std::string start;      ///< YYYY-MM-DD held when start is fixed, or empty
  int policy = FULL;      ///< quarantine: a Policy
  std::string q_date = "17/03/2020";
  int q_length = 55;      ///< days
  std::string params;     ///< parameter file read over the defaults, or empty
  std::string out;        ///< fitted parameter file to write, or empty
  int method = 0;         ///< FitMethod: deterministic or the mean of stochastic members
  int members = 10;       ///< stochastic members of a trial
  bool members_given = false; ///< --fit-members given
  int level = 0;          ///< FitLevel: every department's rows, or the national series
  bool level_given = false; ///< --fit-level given
  bool intervals = false; ///< adds the low and high ends of the 95 % intervals
  int forecast = 0;       ///< members of the forecast printed after the rows, or 0
  int band = 0;           ///< members of the band at values drawn along the profiles, or 0
  int shape = 0;          ///< LethalityShape: the built-in shape or the parameter set's
  bool measures_2020 = false; ///< --fit-measures 2020: the periods of France 2020, their compliance fitted
  bool measures_given = false; ///< --fit-measures given
  bool q_given = false;   ///< --quarantine, --q-date or --q-length given
  /// The periods of --scenario and --measure in the order given, each start a
  /// day number (days since 01/01/1970); their compliances are fitted.
  Measures timeline;
  bool timeline_given = false; ///< --measure or --scenario given
  bool scenario_given = false;
  ParamForm scenario_params; ///< with scenario_given: the scenario's parameter set
  bool params_given = false;
  bool help = false;
};

/// Whether the arguments ask for a fit.
bool is_fit_command(int argc, const char *const *argv);

/// Parses the arguments of a fit; on error writes a message to `err`.
bool parse_fit_options(int argc, const char *const *argv, FitOptions &o, FILE *err);

std::string fit_usage();

/// Fits and prints `parameter,value` rows. Returns the exit status: 2 for bad
/// input or a build without fitting, 1 when the output cannot be written.
int run_fit(const FitOptions &o, FILE *out, FILE *err);

/// The whole command: parse, then fit.
int fit_main(int argc, const char *const *argv, FILE *out, FILE *err);
