// torvane-sim --sweep: the quarantine planner's grid, one CSV row per cell.
#pragma once

#include <cstdio>
#include <vector>

#include "cli/ensemble_cli.h"
#include "cli/usage_table.h"
#include "model/sweep.h"
#include "model/sweep_rank.h"

/// What the sweep options of one invocation ask for.
struct SweepOptions {
  bool on = false;                   ///< --sweep
  bool front = false;                ///< --front: only the Pareto front's rows
  DayRange starts{0, 180, 5};        ///< --q-starts A:B:STEP
  DayRange lengths{5, 90, 5};        ///< --q-lengths A:B:STEP
  bool ranges_given = false;         ///< --q-starts or --q-lengths given
  SweepRank rank = SweepRank::p50;   ///< --rank: the deaths figure the front weighs
  bool rank_given = false;
};

/// The options of --sweep, in its synopsis' order; those of a run have no help line here.
std::vector<UsageOption> sweep_options();

/// Reads argv[i] when it is a sweep option, with its value (advancing `i`);
/// on a value that does not read writes a message to `err`.
OptionParse parse_sweep_option(int argc, const char *const *argv, int &i, SweepOptions &s,
                               FILE *err);

/// Refuses what a sweep cannot honour (a range outside the sliders', more
/// than 10,000 cells, no quarantine, a mean, repeats, --members, every
/// department), sweep options without --sweep and --rank without --front. Writes the reason to `err`.
bool check_sweep_options(const SweepOptions &s, int quarantine, bool quarantine_given, bool mean,
                         bool repeat_given, const EnsembleOptions &e, int dept, FILE *err);

/// The settings of the sweep the options ask for, with the model's run
/// length: under `quarantine` (1 soft, 2 full; not given: full), for `dept`
/// (NATIONAL or a department index).
SweepSettings sweep_settings(const SweepOptions &o, int quarantine, bool quarantine_given,
                             const EnsembleOptions &e, int dept, const int *init_ctg_z);

/// What tells that the model's settings are outside those a
/// sweep runs (to say, cli_messages.h).
const char *sweep_declined();

/// Runs the sweep of sweep_settings and writes its rows to `out`, a
/// failure to `err`. Returns the exit status.
int print_sweep(const SweepOptions &s, int quarantine, bool quarantine_given, const EnsembleOptions &e,
                int dept, const int *init_ctg_z, FILE *out, FILE *err);
