// Model benchmarks: whole runs as the menu commands make them, and one travel pass.
#include <benchmark/benchmark.h>

#include "model/network.h"
#include "model/run.h"
#include "model/territory.h"
#include "model/zone.h"
#include "params/param_form.h"

namespace {

struct Model {
  NumericParams params;
  Zone **zones;
  Model() {
    ParamForm form;
    form.charger_valeurs_defaut();
    form.stockage_valeurs(params);
    copy_to_model(params);
    zones = build_network();
  }
};

Model &model() {
  static Model m;
  return m;
}

void restart(benchmark::State &state, bool stoch) {
  Model &m = model();
  Zone::stoch = stoch;
  int last = 0;
  for (auto _ : state) {
    prepare_run(m.zones, m.params.init_ctg_z, 66, 55);
    last = simulation(m.zones, duree_sim);
    benchmark::DoNotOptimize(last);
  }
  state.counters["last_day"] = last;
  Zone::stoch = true;
}

void BM_RestartStochastic(benchmark::State &state) { restart(state, true); }
void BM_RestartDeterministic(benchmark::State &state) { restart(state, false); }

void BM_MeanOf10Stochastic(benchmark::State &state) {
  Model &m = model();
  for (auto _ : state)
    benchmark::DoNotOptimize(mean_of_10(m.zones, m.params.init_ctg_z, 66, 55, duree_sim));
}

void BM_TravelPass(benchmark::State &state) {
  Model &m = model();
  prepare_run(m.zones, m.params.init_ctg_z, 66, 55);
  for (auto _ : state)
    Zone::transit(m.zones, NB_DEPTS);
}

} // namespace

BENCHMARK(BM_RestartStochastic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestartDeterministic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeanOf10Stochastic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TravelPass)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
