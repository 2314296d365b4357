// Ensembles: many stochastic runs of the same settings, each member from its
// own generator state, keeping the daily series of the areas asked for.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/rules.h"
#include "model/run_settings.h"
#include "model/series_arena.h"
#include "model/spread.h"

class Zone;

constexpr int ENSEMBLE_MAX_MEMBERS = 10000;

/// What every member of an ensemble shares besides the model's settings.
struct EnsembleSettings {
  int members = 1;                         ///< 1..ENSEMBLE_MAX_MEMBERS
  uint64_t seed = 1;                       ///< SplitMix64 seed of the members' generator states
  int threads = 0;                         ///< at most usable_processors(); 0: all of them
  const int *init_ctg_z = nullptr;         ///< people infected on day 0, per department
  int q_start = 0;                         ///< quarantine start, days
  int q_length = 0;                        ///< quarantine length, days
  int days = 1;                            ///< run length, days (1..MAX_SIM_DAYS)
  std::atomic<int> *done = nullptr;        ///< if set, counts the members run
  const std::atomic<bool> *stop = nullptr; ///< if set and raised, no further member starts
  int share = 0;                           ///< Ensemble::run runs members k with
  int shares = 1;                          ///< k % shares == share only (processes splitting one)
  /// The model's settings every member runs with (in stochastic mode);
  /// without them, Zone's statics as they are when the ensemble starts.
  std::optional<RunSettings> model;
};

/// The processors this process may run on (at least 1).
int usable_processors();

/// Sets the program's generator state and travel direction to where member
/// `k` of an ensemble seeded with `seed` starts.
void start_as_member(uint64_t seed, int k);

/// The days a member runs: `s.days` brought into 1..MAX_SIM_DAYS.
int member_days(const EnsembleSettings &s);

/// Runs member `k` alone: from its generator state and the start-of-program
/// travel direction, prepared as a restart prepares a run, in stochastic
/// mode. For each of the `n_areas` areas (NATIONAL or a department index)
/// writes its six series to `out`, member_days(s) entries each (area by
/// area, state by state), days past the member's end holding its last day's
/// counts. Returns the member's last recorded day, or -1 when the model's
/// settings are outside those a run on its own state takes. Leaves the
/// program's record as Ensemble::run does.
int run_member(Zone **zones, const EnsembleSettings &s, int k, const int *areas, int n_areas,
               int *out);

/// The members' series of the areas kept.
class Ensemble {
public:
  /// Runs every member of the settings' share (see run_member), side by
  /// side on `s.threads` threads, and keeps `areas`; the other members'
  /// places stay empty for place(). The zones, the program's generator, travel
  /// direction and method are left as they were. False, keeping nothing,
  /// when the model's settings are outside those a run on its own state
  /// takes, or when `s.stop` was raised before the last member started.
  bool run(Zone **zones, const EnsembleSettings &s, const std::vector<int> &areas);

  int members() const { return static_cast<int>(last_.size()); }
  /// Days of the longest member.
  int length() const { return length_; }
  /// The model's settings the members ran with, read before they started.
  const RunSettings &model() const { return model_; }
  /// The areas kept: NATIONAL or department indices.
  const std::vector<int> &areas() const { return areas_; }
  /// The slot of `area` in areas(), or -1 when it is not kept.
  int slot_of(int area) const {
    for (size_t slot = 0; slot < areas_.size(); ++slot)
      if (areas_[slot] == area)
        return static_cast<int>(slot);
    return -1;
  }
  /// Last recorded day of member `m`.
  int last_day(int m) const { return last_[m]; }
  /// Room for the series of member `m` run elsewhere (another share),
  /// `last` its last recorded day: area by area, state by state, last + 1
  /// entries each, as series() reads them, then the areas' new infections
  /// as new_infections() reads them; member_ints(last) ints in all.
  int *place(int m, int last);
  /// The ints a member whose last recorded day is `last` keeps.
  size_t member_ints(int last) const;
  /// Series `state` of member `m` for areas()[slot]: its own days only,
  /// last_day(m) + 1 entries.
  const int *series(int m, int slot, int state) const {
    return kept_[m] + (static_cast<size_t>(slot) * NB_SERIES + state) * (last_[m] + 1);
  }
  /// The daily new infections (rules.h) of member `m` in areas()[slot], a
  /// department (the country's are not kept): last_day(m) + 1 entries.
  const int *new_infections(int m, int slot) const {
    return kept_[m] + (areas_.size() * NB_SERIES + slot) * (last_[m] + 1);
  }
  /// Entry `day` (below length()) of that series: past the member's end,
  /// its last day's count.
  int at(int m, int slot, int state, int day) const {
    return series(m, slot, state)[day < last_[m] ? day : last_[m]];
  }

  /// The members' spread of series `state` of areas()[slot] on each of the
  /// length() days, written to `out`; `by_day` is made for members().
  void spreads(int slot, int state, DaySpreads &by_day, Spread *out) const;

private:
  std::vector<int> areas_;
  std::vector<int> last_;
  /// Member by member, area by area, state by state, the member's days,
  /// then area by area its new infections:
  /// the members end on different days, and keeping only their own is
  /// far less memory to fill than the run's full length.
  std::vector<const int *> kept_;
  SeriesArena store_;
  int length_ = 0;
  RunSettings model_{};
};
