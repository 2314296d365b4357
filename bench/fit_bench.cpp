// A fit of the built-in recorded deaths, and one trial of it.
#include <benchmark/benchmark.h>

#include "fit/fit_search.h"
#include "params/param_form.h"

namespace {

FitSettings recorded_settings(const DeathData &data) {
  ParamForm form;
  form.charger_valeurs_defaut();
  NumericParams params;
  form.stockage_valeurs(params);
  return default_fit_settings(params, data);
}

// Argument: the threads the fit runs on.
void BM_FitRecordedDeaths(benchmark::State &state) {
  const DeathData data = recorded_deaths_2020();
  FitSettings s = recorded_settings(data);
  s.threads = static_cast<int>(state.range(0));
  FitResult r;
  for (auto _ : state)
    r = fit_deaths(s, data);
  state.counters["runs"] = static_cast<double>(r.runs);
  state.counters["objective"] = r.objective;
  state.counters["contagion"] = r.best.contagion;
  state.counters["lethality_76"] = r.best.lethality_76;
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
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_OneTrial)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
