// Trials run on the fit's own zones, each a deterministic run whose travel
// starts in the direction a program starts with, so that a trial always
// gives the same result.
#include "fit/trial.h"

#include <cmath>

#include "fit/calendar.h"
#include "fit/model_state_guard.h"
#include "model/fast/run_state.h"
#include "model/network.h"
#include "model/run.h"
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
  s.initial.lethality_76 = leth < 0 ? 0 : leth > 100 ? 100 : leth;
  return s;
}

NumericParams trial_params(const NumericParams &base, const Trial &t) {
  NumericParams p = base;
  for (float &rate : p.ctg_rt)
    rate = static_cast<float>(rate * t.contagion);
  p.leth_rt[3] = static_cast<float>(t.lethality_76);
  return p;
}

TrialRunner::TrialRunner(const FitSettings &settings, const DeathData &data)
    : settings_(settings), data_(data) {
  log_recorded_.reserve(data.rows.size());
  for (const DeathRow &r : data.rows)
    log_recorded_.push_back(std::log1p(static_cast<double>(r.deceased)));
  zones_ = build_separate_network();
  // Trials change only rates, so what the fast run takes holds for them all.
  if (RunState::takes(settings_of(settings.initial)))
    state_.reset(new RunState);
}

TrialRunner::~TrialRunner() {
  for (int i = 0; i < NB_DEPTS; ++i)
    delete zones_[i];
  delete[] zones_;
}

RunSettings TrialRunner::settings_of(const Trial &t) const {
  RunSettings s;
  params_to_settings(trial_params(settings_.params, t), s);
  s.stoch = false;
  s.type_conf = settings_.policy;
  s.hd = capitals_entry(zones_);
  return s;
}

int TrialRunner::run(const Trial &t, int last_date) {
  prepare_run(zones_, settings_.params.init_ctg_z, settings_.q_date - t.start, settings_.q_length);
  ++runs_;
  const int days = last_date - t.start + 1;
  if (days < 1)
    return -1;
  const RunSettings s = settings_of(t);
  if (!state_) {
    ModelStateGuard keep;
    set_zone_settings(s);
    transit_sens = 0;
    return simulation_by_zone(zones_, days);
  }
  RunSeries series;
  series_of(zones_, series);
  uint64_t no_draws[2] = {}; // a deterministic run draws nothing
  unsigned char sens = 0;
  return state_->run(zones_, days, no_draws, sens, series, s);
}

int TrialRunner::deceased(int dept, int date, int start, int last) const {
  const int d = date - start;
  if (d < 0 || last < 0)
    return 0;
  return zones_[dept]->series[DECEASED][d < last ? d : last];
}

const std::vector<int> &TrialRunner::row_deaths(const Trial &t) {
  const int last = run(t, data_.last_date);
  row_deaths_.resize(data_.rows.size());
  for (size_t i = 0; i < data_.rows.size(); ++i)
    row_deaths_[i] = deceased(data_.rows[i].dept, data_.rows[i].date, t.start, last);
  return row_deaths_;
}

double TrialRunner::score(const std::vector<int> &deaths, double scale) const {
  double sum = 0;
  for (size_t i = 0; i < deaths.size() && i < log_recorded_.size(); ++i) {
    const double e = std::log1p(scale * deaths[i]) - log_recorded_[i];
    sum += e * e;
  }
  return log_recorded_.empty() ? 0 : sum / static_cast<double>(log_recorded_.size());
}

double TrialRunner::objective(const Trial &t) { return score(row_deaths(t)); }

std::vector<long long> TrialRunner::national_deceased(const Trial &t, int from, int to) {
  const int last = run(t, to);
  std::vector<long long> out;
  for (int date = from; date <= to; ++date) {
    long long sum = 0;
    for (int i = 0; i < NB_DEPTS; ++i)
      sum += deceased(i, date, t.start, last);
    out.push_back(sum);
  }
  return out;
}

DeathData TrialRunner::simulated_deaths(const Trial &t, int from, int to) {
  const int last = run(t, to);
  DeathData data;
  for (int i = 0; i < NB_DEPTS; ++i)
    for (int date = from; date <= to; ++date)
      data.rows.push_back({date, i, deceased(i, date, t.start, last)});
  data.first_date = from;
  data.last_date = to;
  return data;
}
