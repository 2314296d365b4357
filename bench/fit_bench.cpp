// Fits of the built-in recorded deaths (deterministic, and the mean of ten
// stochastic members), their intervals, the forecast, and one trial.
#include <benchmark/benchmark.h>

#include "fit/fit_search.h"
#include "fit/forecast_band.h"
#include "fit/france_2020.h"
#include "fit/profiles.h"
#include "views/calendar.h"
#include "model/ensemble.h"
#include "params/param_form.h"

namespace {

FitSettings recorded_settings(const DeathData &data) {
  ParamForm form;
  form.charger_valeurs_defaut();
  NumericParams params;
  form.stockage_valeurs(params);
  return default_fit_settings(params, data);
}

// The built-in data's settings with the measures of 2020, on two threads.
FitSettings measures_2020_settings(const DeathData &data, bool stochastic) {
  FitSettings s = recorded_settings(data);
  use_measures_2020(s, data);
  s.threads = 2;
  s.method = stochastic ? FIT_STOCHASTIC : FIT_DETERMINISTIC;
  return s;
}

// The fit's starting trial of `s` at the values given (a fit's result taken
// as known): day 0 in February 2020, then the compliances of the periods.
Trial trial_at(const FitSettings &s, int february_day, double contagion, double lethality_76,
               double compliance_1 = 1, double compliance_2 = 1) {
  Trial t = s.initial;
  t.start = days_from_civil(2020, 2, february_day);
  t.contagion = contagion;
  t.lethality_76 = lethality_76;
  t.compliance[0] = compliance_1;
  t.compliance[1] = compliance_2;
  return t;
}

// Times the profiles around `best` (a fit's result taken as known), with
// their runs and the contagion factor's interval.
Profiles timed_profiles(benchmark::State &state, const FitSettings &s, const DeathData &data,
                        const Trial &best) {
  const double objective = TrialRunner(s, data).objective(best);
  Profiles p;
  for (auto _ : state)
    p = profile_fit(s, data, best, objective);
  state.counters["runs"] = static_cast<double>(p.runs);
  state.counters["contagion_low"] = p.of[FIT_CONTAGION].low;
  state.counters["contagion_high"] = p.of[FIT_CONTAGION].high;
  return p;
}

// Arguments: the threads the fit runs on; 1 for a stochastic fit.
void BM_FitRecordedDeaths(benchmark::State &state) {
  const DeathData data = recorded_deaths_2020();
  FitSettings s = recorded_settings(data);
  s.threads = static_cast<int>(state.range(0));
  s.method = state.range(1) ? FIT_STOCHASTIC : FIT_DETERMINISTIC;
  FitResult r;
  for (auto _ : state)
    r = fit_deaths(s, data);
  state.counters["runs"] = static_cast<double>(r.runs);
  state.counters["objective"] = r.objective;
  state.counters["contagion"] = r.best.contagion;
  state.counters["lethality_76"] = r.best.lethality_76;
}

// The fit with the measures of 2020, each period's compliance fitted, on
// two threads. Arguments: 1 for a stochastic fit; 1 for the national level.
void BM_FitMeasures2020(benchmark::State &state) {
  const DeathData data = recorded_deaths_2020();
  FitSettings s = measures_2020_settings(data, state.range(0) != 0);
  s.level = state.range(1) ? FIT_NATIONAL : FIT_DEPARTMENT;
  FitResult r;
  for (auto _ : state)
    r = fit_deaths(s, data);
  state.counters["runs"] = static_cast<double>(r.runs);
  state.counters["objective"] = r.objective;
  state.counters["compliance_1"] = r.best.compliance[0];
}

// The band of 100 members at values drawn along the profiles, the profiles
// of the national deterministic fit with measures taken as known.
void BM_Band100(benchmark::State &state) {
  const DeathData data = recorded_deaths_2020();
  FitSettings s = recorded_settings(data);
  use_measures_2020(s, data);
  s.level = FIT_NATIONAL;
  const Trial best = trial_at(s, 2, 1.2977, 27.19, 0.6099, 0.9717);
  const double objective = TrialRunner(s, data).objective(best);
  const Profiles p = profile_fit(s, data, best, objective);
  for (auto _ : state) {
    const ForecastBand band =
        forecast_band(s, data, trials_along_profiles(s, data, p, best, objective, 100, s.seed),
                      data.first_date, best.start + 719);
    benchmark::DoNotOptimize(band.p50.data());
  }
}

// The intervals after a fit (its result taken as known): argument 1 for a
// stochastic fit's.
void BM_Intervals(benchmark::State &state) {
  const DeathData data = recorded_deaths_2020();
  FitSettings s = recorded_settings(data);
  s.method = state.range(0) ? FIT_STOCHASTIC : FIT_DETERMINISTIC;
  const bool stochastic = s.method == FIT_STOCHASTIC;
  timed_profiles(state, s, data,
                 stochastic ? trial_at(s, 14, 2.1591, 4.47) : trial_at(s, 17, 3.0702, 1.86));
}

// The intervals of the fit with the measures of 2020 (its result taken as
// known): arguments 1 for a stochastic fit's, 1 for the national level (the
// default with these measures).
void BM_IntervalsMeasures2020(benchmark::State &state) {
  const DeathData data = recorded_deaths_2020();
  FitSettings s = measures_2020_settings(data, state.range(0) != 0);
  s.level = state.range(1) ? FIT_NATIONAL : FIT_DEPARTMENT;
  const Trial best = state.range(1) ? trial_at(s, 3, 1.3044, 16.79, 0.6251, 0.9812)
                                    : trial_at(s, 14, 2.0659, 5.92, 0.9575, 0.9746);
  const Profiles p = timed_profiles(state, s, data, best);
  state.counters["compliance_1_low"] = p.compliance[0].low;
  state.counters["compliance_1_high"] = p.compliance[0].high;
  state.counters["compliance_2_low"] = p.compliance[1].low;
  state.counters["compliance_2_high"] = p.compliance[1].high;
}

void BM_Forecast100(benchmark::State &state) {
  const DeathData data = recorded_deaths_2020();
  const FitSettings s = recorded_settings(data);
  const Trial best = trial_at(s, 14, 2.1591, 4.47);
  TrialRunner runner(s, data);
  for (auto _ : state) {
    Ensemble e;
    benchmark::DoNotOptimize(runner.forecast(best, 100, e));
  }
}

void BM_OneTrial(benchmark::State &state) {
  const DeathData data = recorded_deaths_2020();
  const FitSettings s = recorded_settings(data);
  TrialRunner runner(s, data);
  Trial t = s.initial;
  t.contagion = 3;
  t.lethality_76 = 2;
  for (auto _ : state)
    benchmark::DoNotOptimize(runner.objective(t));
}

} // namespace

BENCHMARK(BM_FitRecordedDeaths)
    ->ArgNames({"threads", "stochastic"})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_FitMeasures2020)
    ->ArgNames({"stochastic", "national"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_Band100)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Intervals)->ArgName("stochastic")->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_IntervalsMeasures2020)
    ->ArgNames({"stochastic", "national"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_Forecast100)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_OneTrial)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
