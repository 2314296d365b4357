// Ensembles: many stochastic runs of the same settings, each member from its
// own generator state, keeping the daily series of the areas asked for.
#pragma once

#include <cstdint>
#include <vector>

class Zone;

constexpr int ENSEMBLE_MAX_MEMBERS = 10000;

/// What every member of an ensemble shares besides the model's settings.
struct EnsembleSettings {
  int members = 1;                 ///< 1..ENSEMBLE_MAX_MEMBERS
  uint64_t seed = 1;               ///< SplitMix64 seed of the members' generator states
  int threads = 0;                 ///< 0: every processor the program may use
  const int *init_ctg_z = nullptr; ///< people infected on day 0, per department
  int q_start = 0;                 ///< quarantine start, days
  int q_length = 0;                ///< quarantine length, days
  int days = 1;                    ///< run length, days (1..MAX_SIM_DAYS)
};

/// The processors this process may run on (at least 1).
int usable_processors();

/// Runs member `k` alone: from its generator state and the start-of-program
/// travel direction, prepared as a restart prepares a run, in stochastic
/// mode. For each of the `n_areas` areas (NATIONAL or a department index)
/// writes its six series to `out`, `days_kept` entries each (area by area,
/// state by state), days past the member's end holding its last day's
/// counts. Returns the member's last recorded day.
int run_member(Zone **zones, const EnsembleSettings &s, int k, const int *areas, int n_areas,
               int days_kept, int *out);

/// The members' series of the areas kept.
class Ensemble {
public:
  /// Runs every member (see run_member) and keeps `areas`. The program's
  /// generator, travel direction, method and the zones' series are left as
  /// they were.
  void run(Zone **zones, const EnsembleSettings &s, const std::vector<int> &areas);

  int members() const { return static_cast<int>(last_.size()); }
  /// Days of the longest member.
  int length() const { return length_; }
  /// The areas kept: NATIONAL or department indices.
  const std::vector<int> &areas() const { return areas_; }
  /// Last recorded day of member `m`.
  int last_day(int m) const { return last_[m]; }
  /// Series `state` of member `m` for areas()[slot]: length() entries, the
  /// last day's counts carried on past the member's end.
  const int *series(int m, int slot, int state) const;

private:
  std::vector<int> areas_;
  std::vector<int> last_;
  std::vector<int> values_; ///< member, area, state, then days_ entries
  int days_ = 0;
  int length_ = 0;
};
