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
  FitSettings s = recorded_settings(data);
  use_measures_2020(s, data);
  s.threads = 2;
  s.method = state.range(0) ? FIT_STOCHASTIC : FIT_DETERMINISTIC;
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
  Trial best = s.initial;
  best.start = days_from_civil(2020, 2, 2);
  best.contagion = 1.2977;
  best.lethality_76 = 27.19;
  best.compliance[0] = 0.6099;
  best.compliance[1] = 0.9717;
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
  Trial best = s.initial;
  best.start = days_from_civil(2020, 2, s.method == FIT_STOCHASTIC ? 14 : 17);
  best.contagion = s.method == FIT_STOCHASTIC ? 2.1591 : 3.0702;
  best.lethality_76 = s.method == FIT_STOCHASTIC ? 4.47 : 1.86;
  const double objective = TrialRunner(s, data).objective(best);
  Profiles p;
  for (auto _ : state)
    p = profile_fit(s, data, best, objective);
  state.counters["runs"] = static_cast<double>(p.runs);
  state.counters["contagion_low"] = p.of[FIT_CONTAGION].low;
  state.counters["contagion_high"] = p.of[FIT_CONTAGION].high;
}

// The intervals of the fit with the measures of 2020 (its result taken as
// known): argument 1 for a stochastic fit's.
void BM_IntervalsMeasures2020(benchmark::State &state) {
  const DeathData data = recorded_deaths_2020();
  FitSettings s = recorded_settings(data);
  use_measures_2020(s, data);
  s.threads = 2;
  s.method = state.range(0) ? FIT_STOCHASTIC : FIT_DETERMINISTIC;
  Trial best = s.initial;
  best.start = days_from_civil(2020, 2, 14);
  best.contagion = 2.0659;
  best.lethality_76 = 5.92;
  best.compliance[0] = 0.9575;
  best.compliance[1] = 0.9746;
  const double objective = TrialRunner(s, data).objective(best);
  Profiles p;
  for (auto _ : state)
    p = profile_fit(s, data, best, objective);
  state.counters["runs"] = static_cast<double>(p.runs);
  state.counters["contagion_low"] = p.of[FIT_CONTAGION].low;
  state.counters["contagion_high"] = p.of[FIT_CONTAGION].high;
  state.counters["compliance_1_low"] = p.compliance[0].low;
  state.counters["compliance_1_high"] = p.compliance[0].high;
  state.counters["compliance_2_low"] = p.compliance[1].low;
  state.counters["compliance_2_high"] = p.compliance[1].high;
}

void BM_Forecast100(benchmark::State &state) {
  const DeathData data = recorded_deaths_2020();
  const FitSettings s = recorded_settings(data);
  Trial best = s.initial;
  best.start = days_from_civil(2020, 2, 14);
  best.contagion = 2.1591;
  best.lethality_76 = 4.47;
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
    ->ArgName("stochastic")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_Forecast100)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_OneTrial)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
