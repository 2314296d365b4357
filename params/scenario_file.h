// A scenario file: everything that makes a run in one text file (the
// parameters, the method, the periods of measures, the start date, the seed
// and the number of members), read by key.
//
//   # torvane scenario 1
//   leth_rt: 10 15 20 55          the parameter file's lines, as it writes them
//   ...
//   method: stochastic            or deterministic
//   seed: 7                       optional: runs seeded as an ensemble's member
//   members: 100                  optional: an ensemble of that many members
//   start_date: 17/03/2020        optional: the date of day 0
//   measure: full 66 55 100 all   one line per period: policy, first day,
//   measure: soft 121 30 60 75+92 length, compliance (%), departments
//
// Every key may be absent (its default: the built-in parameters, stochastic,
// no measures); an init_ctg_z line lists every department seeded, and an
// empty one seeds none. A file without the first line is a parameter file and is
// read as one.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "model/measures.h"
#include "params/param_form.h"

constexpr int SCENARIO_VERSION = 1;          ///< the version this program writes
constexpr int SCENARIO_LINE_MAX = 4096;      ///< longest line read, bytes

/// What a scenario file holds.
struct Scenario {
  ParamForm params;         ///< the parameter texts and initial counts
  bool stochastic = true;   ///< the method
  Measures measures;        ///< the periods, the first as the sliders set it; none: no quarantine
  bool has_start_date = false;
  int start_date = 0;       ///< with has_start_date: day 0, days since 01/01/1970
  bool seeded = false;      ///< a seed was given
  uint64_t seed = 1;
  int members = 0;          ///< ensemble members; 0: plain runs

  Scenario() { params.charger_valeurs_defaut(); }
};

/// The run length, days, that the scenario's parameters give.
int scenario_days(const Scenario &s);

/// Reads a scenario held in memory into `out`. Returns "" when it read,
/// else a message naming the line at fault; `out` is then untouched.
std::string read_scenario(const char *text, Scenario &out);

/// Reads the scenario file at `path` (a regular file of at most 1 MiB).
/// Returns "" or a message naming the file, the line and the reason; `out`
/// is untouched on failure.
std::string load_scenario_file(const std::string &path, Scenario &out);

/// Writes `s` as a scenario file; false, with errno set, at the first write
/// that fails.
bool write_scenario(FILE *f, const Scenario &s);

/// Writes `s` to `path` with the safe save. Returns "" or why it failed.
std::string save_scenario_file(const std::string &path, const Scenario &s);
