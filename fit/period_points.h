// Runs that differ only in the compliance of periods of measures starting
// later share every day before those start: the fit keeps where a trial's
// members stood the day before each period and goes on from there, as the
// quarantine sweep goes on from the quarantine's start.
#pragma once

#include <memory>
#include <vector>

#include "model/fast/run_state.h"

class PeriodPoints {
public:
  PeriodPoints();
  ~PeriodPoints();
  PeriodPoints(const PeriodPoints &) = delete;
  PeriodPoints &operator=(const PeriodPoints &) = delete;

  /// What a run is besides its measures: the trial's start date, contagion
  /// factor and 76+ lethality, and the stochastic member.
  struct Run {
    int start;
    double contagion, lethality_76;
    int member;
  };

  /// Runs `zones` (prepared for the run) for `days` days on `state` as
  /// RunState::run does with `settings`, drawing from `draws`, travel starting
  /// forward, writing `series` (every series of every zone); goes on from a
  /// point kept by an earlier run of the same `run` whose measures agreed up
  /// to that point. Only the measures may differ from run to run besides
  /// `run`. Returns the last recorded day, or RunState::DECLINED.
  int go(RunState &state, const Zone *const *zones, int days, const uint64_t draws[2],
         const RunSeries &series, const RunSettings &settings, const Run &run);

  /// Runs that went on from a point kept.
  long resumed() const { return resumed_; }

private:
  struct Kept;
  /// The day before each period's start (`starts`), within the run, increasing.
  static std::vector<int> split_days(const std::vector<int> &starts, int days);
  static bool same(const Kept &kept, const Run &run, const Measures &m,
                   const std::vector<int> &starts);
  void keep(Kept &kept, const Run &run, const Measures &m, const std::vector<int> &starts,
            const RunSeries &series);
  Kept &slot(int member, size_t split);

  std::vector<std::unique_ptr<Kept>> kept_; ///< one per member and split day, the latest
  long resumed_ = 0;
};
