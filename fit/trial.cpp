// Trials run on the fit's own zones, each a deterministic run whose travel
// starts in the direction a program starts with, so that a trial always
// gives the same result.
#include "fit/trial.h"

#include <cmath>
#include <system_error>
#include <thread>

#include "fit/calendar.h"
#include "i18n/i18n.h"
#include "model/ensemble.h"
#include "model/fast/run_state.h"
#include "model/network.h"
#include "model/policies.h"
#include "model/run.h"
#include "model/seeds.h"
#include "model/territory.h"
#include "model/zone.h"
#include "views/calendar.h"

FitSettings default_fit_settings(const NumericParams &params, const DeathData &data) {
  FitSettings s;
  s.params = params;
  s.q_date = days_from_civil(2020, 3, 17);
  s.initial.start = data.first_date - 40;
  s.initial.contagion = 1;
  const double leth = params.leth_rt[3];
  // The set's fourth lethality rate is clamped to 0..100 percent, so a parameter set outside that
  // range still gives a valid starting trial.
  s.initial.lethality_76 = leth < 0 ? 0 : leth > 100 ? 100 : leth;
  return s;
}

Measures trial_measures(const FitSettings &settings, const Trial &t) {
  Measures m = settings.measures;
  if (m.count > MAX_FIT_PERIODS)
    m.count = MAX_FIT_PERIODS;
  for (int k = 0; k < m.count; ++k) {
    Period &p = m.period[k];
    // A day number becomes a day of the run. With t.start 100, a period starting on 90 for 30 days
    // gets start -10, then length 20 and start 0.
    p.start -= t.start;
    if (p.start < 0) {
      p.length += p.start;
      p.start = 0;
    }
    const double c = t.compliance[k];
    // A period over before day 0 is as if absent.
    p.compliance = p.length < 1 ? 0.0f : static_cast<float>(c < 0 ? 0 : c > 1 ? 1 : c);
    // This must follow the compliance line, which recognises a finished period by its length below
    // 1. The period stays in its slot with length 1 and compliance 0, so the indexes of later
    // periods still match t.compliance.
    if (p.length < 1)
      p.length = 1;
  }
  if (m.count == 0)
    return m;
  return with_first_period(m, settings.policy, settings.q_date - t.start, settings.q_length);
}

NumericParams trial_params(const NumericParams &base, const Trial &t, LethalityShape shape) {
  NumericParams p = base;
  // The rates are scaled in a fresh copy of `base`, so the factors of successive trials never
  // accumulate.
  for (float &rate : p.ctg_rt)
    rate = static_cast<float>(rate * t.contagion);
  shaped_lethality(shape, base.leth_rt, t.lethality_76, p.leth_rt);
  return p;
}

const char *fit_settings_fault(const FitSettings &settings) {
  // What the fast run takes (RunState::takes), within the form's limits.
  if (!is_policy(settings.policy))
    return _("unknown policy");
  // The upper bound comes from NB_MALADES, but the message spells out its number: change both
  // together.
  for (int days : settings.params.ill_dur)
    if (days < 1 || days > NB_MALADES - 1)
      return _("an illness duration lies outside 1 to 14 days");
  return nullptr;
}

TrialRunner::TrialRunner(const FitSettings &settings, const DeathData &data)
    : settings_(settings), data_(data) {
  // At the national level the rows of a date are scored as one value.
  std::vector<long long> recorded;
  std::vector<int> target_of_date;
  // One slot per calendar date, -1 until a row of that date is met. The index below is unchecked,
  // so each row's date must lie within first_date..last_date.
  if (settings.level == FIT_NATIONAL && !data.rows.empty())
    target_of_date.assign(static_cast<size_t>(data.last_date - data.first_date + 1), -1);
  target_of_row_.reserve(data.rows.size());
  for (const DeathRow &r : data.rows) {
    // A row takes the next free place unless its date already has one. At the national level, rows
    // (D, 3), (D, 4), (D+1, 5) give targets 0, 0, 1 and recorded sums 7, 5; at the department
    // level each row keeps a place of its own.
    int target = static_cast<int>(recorded.size());
    if (!target_of_date.empty()) {
      int &of_date = target_of_date[static_cast<size_t>(r.date - data.first_date)];
      if (of_date < 0)
        of_date = target;
      target = of_date;
    }
    if (target == static_cast<int>(recorded.size()))
      recorded.push_back(0);
    recorded[static_cast<size_t>(target)] += r.deceased;
    target_of_row_.push_back(target);
  }
  // These logarithms don't depend on the trial, so they are taken once here; log1p keeps a record
  // of zero deaths finite.
  for (long long v : recorded)
    log_recorded_.push_back(std::log1p(static_cast<double>(v)));
  for (const DeathRow &r : data.rows)
    log_row_recorded_.push_back(std::log1p(static_cast<double>(r.deceased)));
  zones_ = build_separate_network();
  state_.reset(new RunState);
}

// The runner owns both the zones and the array holding them. Copying is deleted in the class, so
// no two runners release the same network.
TrialRunner::~TrialRunner() {
  for (int i = 0; i < NB_DEPTS; ++i)
    delete zones_[i];
  delete[] zones_;
}

// The result is at least 1, so the means below can divide by it.
int TrialRunner::members() const {
  if (settings_.method == FIT_DETERMINISTIC)
    return 1;
  return settings_.members < 1 ? 1 : settings_.members > FIT_MAX_MEMBERS ? FIT_MAX_MEMBERS : settings_.members;
}

RunSettings TrialRunner::settings_of(const Trial &t) const {
  RunSettings s;
  params_to_settings(trial_params(settings_.params, t, settings_.shape), s);
  s.stoch = settings_.method == FIT_STOCHASTIC;
  s.type_conf = settings_.policy;
  s.measures = trial_measures(settings_, t);
  s.hd = capitals_entry(zones_);
  return s;
}

// The callers here do this before each run, once per member and not once per trial.
void TrialRunner::prepare(const Trial &t) {
  prepare_run(zones_, settings_.params.init_ctg_z, settings_.q_date - t.start, settings_.q_length);
}

// Member k starts where member k of the ensemble command's ensemble with
// the same seed starts, so a stochastic trial's members are that ensemble's.
int TrialRunner::run(const Trial &t, int last_date, int k) {
  ++runs_;
  // Both ends count: a start of 100 and a last date of 109 make 10 days.
  const int days = last_date - t.start + 1;
  // A trial starting after the last date has nothing to run; deceased() reads the -1 as no deaths
  // on any date. The run has been counted all the same.
  if (days < 1)
    return -1;
  const RunSettings s = settings_of(t);
  uint64_t draws[2] = {}; // a deterministic run draws nothing
  if (s.stoch)
    member_start_state(settings_.seed, static_cast<uint64_t>(k), draws);
  RunSeries series;
  series_of(zones_, series);
  return points_.go(*state_, zones_, days, draws, series, s, {t.start, t.contagion, t.lethality_76, k});
}

// With start 100 and last 9, date 98 gives 0, date 105 reads day 5, and date 120 reads day 9, the
// last value being held.
int TrialRunner::deceased(int dept, int date, int start, int last) const {
  const int d = date - start;
  if (d < 0 || last < 0)
    return 0;
  return zones_[dept]->series[DECEASED][d < last ? d : last];
}

// The exchange succeeds only while the slot is null, so of several threads offering a partner at
// once just one gets true.
bool TrialRunner::take_partner(TrialRunner &partner) {
  TrialRunner *none = nullptr;
  return &partner != this && partner_.compare_exchange_strong(none, &partner);
}

void TrialRunner::add_member_deaths(const Trial &t, int first, int step, int n) {
  row_deaths_.assign(data_.rows.size(), 0);
  for (int k = first; k < n; k += step) {
    prepare(t);
    const int last = run(t, data_.last_date, k);
    for (size_t i = 0; i < data_.rows.size(); ++i)
      row_deaths_[i] += deceased(data_.rows[i].dept, data_.rows[i].date, t.start, last);
  }
}

// With a partner, this runner runs the even members and the partner the odd
// ones, so that a member's saved points stay with one runner. The deaths are
// whole numbers, their sums exact: the mean does not depend on who added what.
const std::vector<double> &TrialRunner::row_deaths(const Trial &t) {
  const int n = members();
  // The slot is read once, so a partner taken or dropped meanwhile counts from the next trial. A
  // single member can't be shared out.
  TrialRunner *partner = n > 1 ? partner_.load() : nullptr;
  const long partner_runs = partner ? partner->runs_ : 0;
  std::thread helper;
  if (partner) {
    try {
      helper = std::thread([partner, &t, n] { partner->add_member_deaths(t, 1, 2, n); });
    } catch (const std::system_error &) {
      partner = nullptr; // this runner runs them all
    }
  }
  // With 10 members and a partner, this thread runs 0, 2, 4, 6, 8 and the helper 1, 3, 5, 7, 9.
  add_member_deaths(t, 0, partner ? 2 : 1, n);
  if (partner) {
    // The helper writes the partner's row_deaths_ and runs_ without a lock, so neither may be read
    // before this join.
    helper.join();
    for (size_t i = 0; i < row_deaths_.size(); ++i)
      row_deaths_[i] += partner->row_deaths_[i];
    // The partner's new runs move to this runner's count: if it went from 7 to 12, 5 are added
    // here and it goes back to 7.
    runs_ += partner->runs_ - partner_runs;
    partner->runs_ = partner_runs;
  }
  if (n > 1)
    for (double &v : row_deaths_)
      v /= n;
  // The reference is to a member that the next call overwrites; a caller needing the values longer
  // must copy them.
  return row_deaths_;
}

// Though const, this overwrites summed_, so one runner can't score on two threads at once.
void TrialRunner::sum_by_target(const std::vector<double> &deaths) const {
  summed_.assign(log_recorded_.size(), 0);
  for (size_t i = 0; i < deaths.size() && i < target_of_row_.size(); ++i)
    summed_[static_cast<size_t>(target_of_row_[i])] += deaths[i];
}

// Scores whatever sum_by_target() last left in summed_. A simulated 3 against a recorded 7 gives
// ln 4 - ln 8 = -0.69, squared 0.48. Without scored values the result is 0, not a division by
// zero.
double TrialRunner::summed_score(double scale) const {
  double sum = 0;
  for (size_t j = 0; j < summed_.size(); ++j) {
    const double e = std::log1p(scale * summed_[j]) - log_recorded_[j];
    sum += e * e;
  }
  return log_recorded_.empty() ? 0 : sum / static_cast<double>(log_recorded_.size());
}

double TrialRunner::score(const std::vector<double> &deaths, double scale) const {
  sum_by_target(deaths);
  return summed_score(scale);
}

double TrialRunner::objective(const Trial &t) { return score(row_deaths(t)); }

// Each member is scored by itself, on this runner alone; the mean of these scores is not the
// objective of the mean deaths, since the logarithm is not linear.
std::vector<double> TrialRunner::member_objectives(const Trial &t) {
  std::vector<double> out;
  std::vector<double> deaths(data_.rows.size());
  for (int k = 0; k < members(); ++k) {
    prepare(t);
    const int last = run(t, data_.last_date, k);
    for (size_t i = 0; i < data_.rows.size(); ++i)
      deaths[i] = deceased(data_.rows[i].dept, data_.rows[i].date, t.start, last);
    out.push_back(score(deaths));
  }
  return out;
}

// The scale that fits in logarithms on average, then golden-section steps
// around it, each scoring one new scale: scoring takes a logarithm per
// scored value, as long as a run.
double TrialRunner::best_scale(const std::vector<double> &deaths, double largest) const {
  constexpr int STEPS = 12;
  const double phi = 0.5 * (std::sqrt(5.0) - 1);
  double sum = 0;
  int n = 0;
  for (size_t i = 0; i < deaths.size() && i < data_.rows.size(); ++i)
    if (deaths[i] > 0 && data_.rows[i].deceased > 0) {
      // Per-row logarithms serve at the national level too, as this only places the search window.
      // A recorded 99 against a simulated 9 gives ln 100 - ln 10, a guess of 10.
      sum += log_row_recorded_[i] - std::log1p(deaths[i]);
      ++n;
    }
  const double top = std::log(largest), lowest = top + std::log(1e-5);
  // The guess is kept between largest * 1e-5 and largest; with no row having deaths on both sides
  // it falls to the lower end.
  const double guess = n ? std::fmin(top, std::fmax(lowest, sum / n)) : lowest;
  double a = std::fmax(lowest, guess - 1), b = std::fmin(top, guess + 1);
  // The sums are made once, and each step below rescores them at another scale.
  sum_by_target(deaths);
  double u = b - phi * (b - a), v = a + phi * (b - a);
  double fu = summed_score(std::exp(u)), fv = summed_score(std::exp(v));
  for (int i = 0; i < STEPS; ++i) {
    // The lower score shows which end to drop. The golden ratio puts the surviving inner point
    // exactly where the next step needs one, so its score is reused. Twelve steps shrink a window
    // of width 2 to about 0.006 in logarithm, leaving the midpoint within some 0.3 % of the
    // window's minimum if it has just one.
    if (fu < fv) {
      b = v;
      v = u;
      fv = fu;
      u = b - phi * (b - a);
      fu = summed_score(std::exp(u));
    } else {
      a = u;
      u = v;
      fu = fv;
      v = a + phi * (b - a);
      fv = summed_score(std::exp(v));
    }
  }
  return std::exp(0.5 * (a + b));
}

std::vector<long long> TrialRunner::summed_deceased(const Trial &t, int from, int to) {
  // Laid out department by department: with 3 dates, department 2 on the second date is at 2 * 3 +
  // 1 = 7. `to` must not precede `from`.
  std::vector<long long> sums(static_cast<size_t>(NB_DEPTS) * (to - from + 1), 0);
  for (int k = 0; k < members(); ++k) {
    prepare(t);
    const int last = run(t, to, k);
    for (int i = 0; i < NB_DEPTS; ++i)
      for (int date = from; date <= to; ++date)
        sums[static_cast<size_t>(i) * (to - from + 1) + (date - from)] += deceased(i, date, t.start, last);
  }
  return sums;
}

std::vector<long long> TrialRunner::member_national(const Trial &t, int k, int from, int to) {
  std::vector<long long> out(static_cast<size_t>(to - from + 1), 0);
  prepare(t);
  const int last = run(t, to, settings_.method == FIT_DETERMINISTIC ? 0 : k);
  for (int i = 0; i < NB_DEPTS; ++i)
    for (int date = from; date <= to; ++date)
      out[static_cast<size_t>(date - from)] += deceased(i, date, t.start, last);
  return out;
}

std::vector<long long> TrialRunner::national_deceased(const Trial &t, int from, int to) {
  const std::vector<long long> sums = summed_deceased(t, from, to);
  std::vector<long long> out(static_cast<size_t>(to - from + 1), 0);
  // The remainder recovers the date from the department layout: place 7 with 3 dates is date 1.
  for (size_t j = 0; j < sums.size(); ++j)
    out[j % out.size()] += sums[j];
  // Rounding comes after the departments are added, so the totals can differ from those of
  // simulated_deaths(): two departments with 1 death each over 2 members give 1 here, but 1 + 1
  // there.
  for (long long &v : out)
    v = std::llround(static_cast<double>(v) / members());
  return out;
}

DeathData TrialRunner::simulated_deaths(const Trial &t, int from, int to) {
  const std::vector<long long> sums = summed_deceased(t, from, to);
  DeathData data;
  for (int i = 0; i < NB_DEPTS; ++i)
    for (int date = from; date <= to; ++date) {
      const long long sum = sums[static_cast<size_t>(i) * (to - from + 1) + (date - from)];
      data.rows.push_back({date, i, static_cast<int>(std::llround(static_cast<double>(sum) / members()))});
    }
  data.first_date = from;
  data.last_date = to;
  return data;
}

bool TrialRunner::forecast(const Trial &t, int members, Ensemble &out) {
  EnsembleSettings e;
  e.model = settings_of(t);
  e.members = members;
  e.seed = settings_.seed;
  e.threads = settings_.threads;
  e.init_ctg_z = settings_.params.init_ctg_z;
  e.q_start = settings_.q_date - t.start;
  e.q_length = settings_.q_length;
  e.days = settings_.params.sim_length;
  // The parameter `members` hides the method of that name, so neither the settings' count nor
  // FIT_MAX_MEMBERS applies. The runs are counted even if the ensemble declines.
  runs_ += members;
  return out.run(zones_, e, {NATIONAL});
}
