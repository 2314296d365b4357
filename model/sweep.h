// The quarantine sweep: every start and length of a grid under one policy,
// each cell one deterministic run or an ensemble of paired members, and the
// no-quarantine baseline they are measured against.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/policies.h"
#include "model/run_settings.h"
#include "model/spread.h"

constexpr int SWEEP_MAX_START = 180;    ///< the "Quarantine start" slider's top, days
constexpr int SWEEP_MIN_LENGTH = 1;     ///< the "Quarantine length" slider's bottom, days
constexpr int SWEEP_MAX_LENGTH = 90;    ///< its top, days
constexpr int SWEEP_MAX_CELLS = 10000;  ///< cells of one sweep, the baseline aside

/// An arithmetic range of days: first, first + step, ... up to last.
struct DayRange {
  int first = 0;
  int last = 0;
  int step = 1;
  /// Values in the range (0 when step <= 0 or first > last).
  int count() const { return step > 0 && first <= last ? (last - first) / step + 1 : 0; }
  int at(int i) const { return first + i * step; }
};

/// Why a grid cannot be swept, or null when it can.
const char *sweep_grid_error(const DayRange &starts, const DayRange &lengths);

/// What a sweep runs.
struct SweepSettings {
  int policy = FULL;                ///< a Policy other than NO_QUARANTINE
  DayRange starts{0, 180, 5};       ///< quarantine starts, days
  DayRange lengths{5, 90, 5};       ///< quarantine lengths, days
  int members = 0;                  ///< 0: one deterministic run per cell; else stochastic members
  uint64_t seed = 1;                ///< the members' seed, as the ensemble command's
  int threads = 0;                  ///< 0: every processor the program may use
  const int *init_ctg_z = nullptr;  ///< people infected on day 0, per department
  int days = 1;                     ///< run length, days
  int area = -1;                    ///< NATIONAL or a department index: whose figures
  std::atomic<int> *done = nullptr; ///< if set, counts the cells finished
  const std::atomic<bool> *stop = nullptr; ///< if set and raised, no further cell starts
  int share = 0;                    ///< Sweep::run runs cells i with
  int shares = 1;                   ///< i % shares == share only (processes splitting one)
  /// The model's settings the cells run with (but the policy above); without
  /// them, Zone's statics as they are when the sweep is made.
  std::optional<RunSettings> model;
};

/// The figures of one cell (or of the baseline).
struct SweepCell {
  int q_start = -1;               ///< days; -1 for the baseline
  int q_length = -1;              ///< days; -1 for the baseline
  int quarantine_days = 0;        ///< days the quarantine is in force
  Spread deceased{};              ///< deaths on the last day across the members
  int hospitalised_peak_p50 = 0;  ///< highest of the day-by-day medians of hospitalised people
  std::vector<int> member_deaths; ///< each member's deaths on its last day
};

/// Days a quarantine from `start` for `length` days is in force: the
/// model's day boundaries switch it on at day 1 at the earliest.
int quarantine_days(int start, int length);

/// The averted deaths of `cell` against `baseline`, member by member.
Spread averted_deaths(const SweepCell &baseline, const SweepCell &cell);

/// The share (0..1) of `cell`'s members in which the epidemic escapes the
/// quarantine: whose deaths exceed half of `baseline`'s median deaths.
double escape_share(const SweepCell &baseline, const SweepCell &cell);

/// The planner marks the cells whose escape share exceeds this.
constexpr double ESCAPE_MARK_SHARE = 0.10;

class CellRunner;

/// A sweep's cells: the baseline at 0, then start by start, length by length.
class Sweep {
public:
  /// Makes the cells of `s` (none run yet) and what each thread runs them
  /// in, with the model's settings `s.model`, or else as they are now
  /// (Zone's statics), but the policy `s.policy`. Make sweeps on one thread
  /// at a time: making a thread's network sets the departments' populations
  /// again.
  explicit Sweep(const SweepSettings &s);
  ~Sweep();
  Sweep(const Sweep &) = delete;
  Sweep &operator=(const Sweep &) = delete;

  /// Runs every cell of the settings' share side by side on the settings' threads, each on a
  /// network of its own: the program's zones, series, settings, generator
  /// and travel direction are neither read nor touched, so run() may go on
  /// on a thread of its own. Cells finished stay when stopped. False when
  /// stopped before the end or when the model's settings are outside those
  /// the runs take.
  bool run();

  const SweepSettings &settings() const { return settings_; }
  int cells() const { return static_cast<int>(cells_.size()); }
  /// Whether cell `i` holds its figures (safe while run() goes on).
  bool finished(int i) const { return finished_[i].load(std::memory_order_acquire); }
  /// The cells finished, the baseline among them.
  int finished_cells() const;
  /// Cell `i`'s figures: read only once finished(i).
  const SweepCell &cell(int i) const { return cells_[i]; }
  /// Gives cell `i`, run elsewhere (another share), its figures: its
  /// members' deaths (max(1, members) of them) and the peak median.
  void keep(int i, const int *member_deaths, int hospitalised_peak_p50);
  /// Index of the cell of starts[si] and lengths[li].
  int index(int si, int li) const { return 1 + si * settings_.lengths.count() + li; }

private:
  SweepSettings settings_;
  std::vector<std::unique_ptr<CellRunner>> runners_;
  std::vector<SweepCell> cells_;
  std::unique_ptr<std::atomic<bool>[]> finished_;
};
