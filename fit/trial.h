// One trial of the fit: a start date, a contagion factor and a 76+ lethality,
// run once deterministically or as the mean of stochastic members, and
// scored against the recorded deaths.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "fit/death_data.h"
#include "fit/lethality_shape.h"
#include "fit/period_points.h"
#include "model/run_settings.h"
#include "params/numeric_params.h"

class Ensemble;
class Zone;
struct Implied;
class RunState;

enum FitQuantity { FIT_START, FIT_CONTAGION, FIT_LETHALITY_76, NB_FIT_QUANTITIES };

constexpr int START_SEARCH_DAYS = 120; ///< earliest start: this many days before the first data date
constexpr double MIN_CONTAGION = 0.05;
constexpr double MAX_CONTAGION = 20;
constexpr double MIN_LETHALITY_76 = 1e-3; ///< percent: the smallest the search scales a run to

/// Which model a trial runs: one deterministic run, or the mean of stochastic members.
enum FitMethod { FIT_DETERMINISTIC, FIT_STOCHASTIC };
/// What a trial is scored on: every department's rows, or their sums by date.
enum FitLevel { FIT_DEPARTMENT, FIT_NATIONAL };

constexpr int FIT_MAX_MEMBERS = 1000;
/// The seed of the ensemble command's first ensemble: a stochastic trial's
/// members are that ensemble's first members.
constexpr uint64_t FIT_SEED = 1;

/// Periods of measures a fit may hold, each with its compliance.
constexpr int MAX_FIT_PERIODS = 4;

struct Trial {
  int start = 0;             ///< day number of day 0
  double contagion = 1;      ///< factor on the three contagion rates
  double lethality_76 = 0;   ///< lethality of the 76+ bracket, percent
  /// Share of people keeping to each period of the settings' measures, 0..1.
  double compliance[MAX_FIT_PERIODS] = {1, 1, 1, 1};
};

/// What a fit varies and what it holds.
struct FitSettings {
  NumericParams params;      ///< the parameter set the trials start from
  int q_date = 0;            ///< quarantine start, day number
  int q_length = 55;         ///< quarantine length, days
  int policy = FULL;         ///< a Policy
  bool fixed[NB_FIT_QUANTITIES] = {};
  Trial initial;             ///< values of the fixed quantities; where the search starts
  int threads = 0;           ///< threads the searches run on; 0: every usable processor
  FitMethod method = FIT_DETERMINISTIC;
  int members = 10;          ///< stochastic members of a trial, 1..FIT_MAX_MEMBERS
  uint64_t seed = FIT_SEED;  ///< seed of the members
  FitLevel level = FIT_DEPARTMENT;
  LethalityShape shape = SHAPE_BUILTIN; ///< held across the brackets as the 76+ lethality is fitted
  /// Periods of measures, at most MAX_FIT_PERIODS, each start a day number;
  /// the first is the quarantine above. None: the quarantine alone, kept by
  /// everyone, as before there were periods. A period's compliance is the
  /// trial's, fitted unless held fixed (then the initial trial's).
  Measures measures;
  bool fixed_compliance[MAX_FIT_PERIODS] = {};

  /// Whether the fit varies the compliance of period `k`.
  bool fits_compliance(int k) const { return k < measures.count && !fixed_compliance[k]; }
  /// Whether it varies any.
  bool fits_measures() const {
    for (int k = 0; k < MAX_FIT_PERIODS; ++k)
      if (fits_compliance(k))
        return true;
    return false;
  }
};

/// Settings for fitting `params` to `data`: quarantine from 17/03/2020 for
/// 55 days, full; start 40 days before the data, contagion 1, the set's own
/// 76+ lethality, the built-in shape across the brackets.
FitSettings default_fit_settings(const NumericParams &params, const DeathData &data);

/// The periods of measures of a trial run, in days after its day 0 (a part
/// before day 0 cut off), each with the trial's compliance; none when the
/// settings have none.
Measures trial_measures(const FitSettings &settings, const Trial &t);

/// The parameter set of a trial: contagion rates multiplied, the 76+
/// lethality replaced and the younger ones following it in `shape`.
NumericParams trial_params(const NumericParams &base, const Trial &t,
                           LethalityShape shape = SHAPE_76_ONLY);

/// Why the trials of `settings` cannot run (an unknown quarantine policy,
/// an illness duration outside 1..14 days), or null when they can. Trials
/// change only rates: a fit whose settings pass runs every trial it makes.
const char *fit_settings_fault(const FitSettings &settings);

/// Runs trials on a zone network, a run state and settings of its own, so
/// that the program's zones, series, settings, generator and travel direction
/// stay as they are: runners made beforehand may run side by side on
/// different threads. Trials the fast run declines (see fit_settings_fault)
/// run nothing: they have no deaths.
class TrialRunner {
public:
  /// Makes the runner's network, which sets the departments' populations
  /// again: make runners on one thread at a time.
  TrialRunner(const FitSettings &settings, const DeathData &data);
  ~TrialRunner();
  TrialRunner(const TrialRunner &) = delete;
  TrialRunner &operator=(const TrialRunner &) = delete;

  /// Mean of (ln(1 + simulated) - ln(1 + recorded))^2 over the data rows,
  /// or over the dates with the rows summed by date at the national level.
  double objective(const Trial &t);

  /// The trial's simulated deaths on each data row: of its run, or the
  /// mean of its members.
  const std::vector<double> &row_deaths(const Trial &t);

  /// The objective of simulated deaths `deaths` (one per data row), each
  /// multiplied by `scale` first.
  double score(const std::vector<double> &deaths, double scale = 1) const;

  /// The objective of each stochastic member of the trial alone.
  std::vector<double> member_objectives(const Trial &t);

  /// The multiplier of `deaths` that scores best, up to `largest`: what
  /// the 76+ lethality should be multiplied by, its deaths being nearly
  /// proportional to it.
  double best_scale(const std::vector<double> &deaths, double largest) const;

  /// National deceased of member `k` of the trial alone (the deterministic
  /// run for a deterministic fit) on each date from `from` to `to`.
  std::vector<long long> member_national(const Trial &t, int k, int from, int to);

  /// National deceased of the trial on each date from `from` to `to` (day
  /// numbers), rounded mean of the members: 0 before day 0, the last value
  /// after the run ends.
  std::vector<long long> national_deceased(const Trial &t, int from, int to);

  /// The deaths of the trial per department on each date from `from` to
  /// `to`, rounded mean of the members, as data: what the model itself
  /// would have recorded.
  DeathData simulated_deaths(const Trial &t, int from, int to);

  /// An ensemble of `members` stochastic runs of the trial, members 0 to
  /// members - 1 of the ensemble command's with the settings' seed, for the
  /// parameter set's run length, keeping the national series, with the
  /// trial's settings on the runner's zones. False when the ensemble
  /// declines the settings.
  bool forecast(const Trial &t, int members, Ensemble &out);

  /// What the trial's run (the mean of its members) says about the
  /// epidemic, run for the parameter set's whole length (fit/implied.h).
  Implied implied(const Trial &t);

  /// Runs made: a stochastic trial makes one per member, whichever runner
  /// ran it.
  long runs() const { return runs_; }

  /// Lets `partner`, an idle runner of the same settings and data, run every
  /// other member of this runner's stochastic trials on a thread of its own,
  /// from the next trial on: false when this runner has a partner already.
  /// May be called while this runner runs on another thread. A member's
  /// deaths are the same whichever runner runs it.
  bool take_partner(TrialRunner &partner);
  /// From the next trial on, this runner runs every member itself.
  void drop_partner() { partner_.store(nullptr); }

private:
  int members() const;
  /// Prepares the zones for the trial's runs.
  void prepare(const Trial &t);
  /// Runs member `k` (the deterministic run: 0) of the prepared trial.
  int run(const Trial &t, int last_date, int k);
  RunSettings settings_of(const Trial &t) const;
  int deceased(int dept, int date, int start, int last) const;
  /// Runs members `first`, `first` + `step`... below `n` of the trial,
  /// their deaths on each data row summed into row_deaths_.
  void add_member_deaths(const Trial &t, int first, int step, int n);
  /// Sums `deaths` (one per data row) into summed_, one per scored value.
  void sum_by_target(const std::vector<double> &deaths) const;
  /// The objective of summed_, each multiplied by `scale` first.
  double summed_score(double scale) const;
  /// Each member's deceased on dates `from`..`to` by department, summed.
  std::vector<long long> summed_deceased(const Trial &t, int from, int to);

  FitSettings settings_;
  const DeathData &data_;
  std::vector<int> target_of_row_; ///< the row's place among the scored values
  std::vector<double> log_recorded_; ///< per scored value
  std::vector<double> log_row_recorded_; ///< per data row
  std::vector<double> row_deaths_;
  mutable std::vector<double> summed_;
  Zone **zones_;
  std::unique_ptr<RunState> state_;
  PeriodPoints points_;
  long runs_ = 0;
  std::atomic<TrialRunner *> partner_{nullptr};
};
