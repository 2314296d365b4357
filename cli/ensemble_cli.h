// torvane-sim's ensemble options: seeds, members, threads, and their output.
#pragma once

#include <cstdint>
#include <cstdio>

#include "model/ensemble.h"
#include "model/run.h"

class Zone;

/// What the ensemble options of one invocation ask for.
struct EnsembleOptions {
  int members = 0;           ///< --ensemble N; 0: plain runs
  bool seeded = false;       ///< --seed given
  uint64_t seed = 1;         ///< --seed S
  bool list_members = false; ///< --members: every member's series instead of the spread
  int threads = 0;           ///< --threads K; 0: every processor the program may use
};

/// How parse_ensemble_option dealt with an argument.
enum class OptionParse { other, taken, bad };

/// Reads argv[i] when it is an ensemble option, with its value (advancing
/// `i`); on a bad value writes a message to `err`.
OptionParse parse_ensemble_option(int argc, const char *const *argv, int &i, EnsembleOptions &e,
                                  FILE *err);

/// Refuses combinations that an ensemble cannot honour: a deterministic
/// method, a mean, repeats, --members with every department or without an
/// ensemble. Writes the reason to `err`.
bool check_ensemble_options(const EnsembleOptions &e, bool stochastic, bool mean, bool repeat_given,
                            int dept, FILE *err);

/// Writes into `s`, an ensemble's or a sweep's settings, the members, seed
/// and threads that `e` asks for, the people infected on day 0 and the
/// model's run length: what both run their members from.
template <class Settings>
void set_member_runs(const EnsembleOptions &e, const int *init_ctg_z, Settings &s) {
  s.members = e.members;
  s.seed = e.seed;
  s.threads = e.threads;
  s.init_ctg_z = init_ctg_z;
  s.days = duree_sim;
}

/// The settings of the ensemble `e` asks for, with the model's run length.
EnsembleSettings ensemble_settings(const EnsembleOptions &e, const int *init_ctg_z, int q_start,
                                   int q_length);

/// What tells that the model's settings are outside those an
/// ensemble runs (to say, cli_messages.h).
const char *ensemble_declined();

/// Runs the ensemble with the model's settings and writes its CSV for
/// `dept` (NATIONAL, a department index or ALL_DEPTS) to `out`, a failure
/// to `err`; with `r_eff`, the spread has an `r_eff` state and the members
/// an `r_eff` column. Returns the exit status.
int print_ensemble(const EnsembleOptions &e, Zone **zones, const int *init_ctg_z, int q_start,
                   int q_length, int dept, bool r_eff, FILE *out, FILE *err);
