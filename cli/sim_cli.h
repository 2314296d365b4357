// The headless runner: options, the runs they ask for, and the CSV output.
#pragma once

#include <cstdio>
#include <string>

#include "cli/ensemble_cli.h"
#include "cli/measure_cli.h"
#include "cli/sweep_cli.h"
#include "params/param_form.h"

class Zone;
struct NumericParams;

constexpr int MAX_REPEAT = 10000;

/// What one invocation of torvane-sim asks for.
struct SimOptions {
  bool stochastic = true;
  int quarantine = 0;     ///< 0 none, 1 soft, 2 full
  bool quarantine_given = false;
  int q_start = 66;       ///< days (0..180)
  int q_length = 55;      ///< days (1..90)
  bool q_day_given = false; ///< --q-start or --q-length given
  bool q_option_given = false; ///< --quarantine, --q-start or --q-length after any --scenario
  TimelineOptions timeline; ///< --measure's periods or a scenario's, the first as above
  std::string params;     ///< parameter file read over the defaults, or empty
  bool params_from_scenario = false; ///< the parameters are `form`, a scenario's
  ParamForm form;         ///< with params_from_scenario: the scenario's parameters
  int days = -1;          ///< run length (1 and more) replacing the parameters' one; -1: keep
  bool mean = false;      ///< "Mean of 10" instead of a restart
  int repeat = 1;         ///< commands performed (1..MAX_REPEAT); the last one is printed
  bool repeat_given = false;
  int dept = -1;          ///< department index, NATIONAL or ALL_DEPTS
  bool r_eff = false;     ///< R(t) too: a last column, or an ensemble's state
  EnsembleOptions ensemble;
  SweepOptions sweep;
  bool help = false;
  bool version = false;
};

/// Parses the arguments; on error writes a message to `err` and returns false.
bool parse_sim_options(int argc, const char *const *argv, SimOptions &o, FILE *err);

/// The usage text.
std::string sim_usage();

/// The runner's zones, built on the first call.
Zone **sim_zones();

/// Reads the parameter file of `o` over the defaults into `numbers` and
/// sets the model's settings as `o` asks. False, with the reason on `err`,
/// when the file does not read.
bool set_up_model(const SimOptions &o, NumericParams &numbers, FILE *err);

/// Performs the runs on the model set up and writes the CSV to `out`.
/// Returns the exit status.
int run_model(const SimOptions &o, const NumericParams &numbers, FILE *out, FILE *err);

/// set_up_model, then run_model. Returns the exit status.
int run_sim(const SimOptions &o, FILE *out, FILE *err);
