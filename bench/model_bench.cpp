// Model benchmarks: whole runs as the menu commands make them, one travel
// pass, and the builds of the inner loops side by side.
#include <benchmark/benchmark.h>

#include "bench/bench_model.h"
#include "model/fast/travel_scratch.h"
#include "model/fast/kernels.h"
#include "model/run.h"
#include "model/territory.h"
#include "model/zone.h"
#include "params/param_form.h"

namespace {

void restart(benchmark::State &state, bool stoch) {
  BenchModel &m = model();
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

// A soft quarantine alone, then with a regional full one before it and a
// national full one after it kept by 70 %: what a timeline costs over one
// period.
void restart_with_periods(benchmark::State &state, int periods, bool stoch) {
  Zone::type_conf = SOFT;
  Measures &m = Zone::measures;
  m = Measures();
  m.count = periods;
  if (periods == 3) {
    m.period[1] = {FULL, 20, 40, 0.8f, false, {}};
    for (int i : {12, 74, 91, 92, 93})
      m.period[1].depts.set(i);
    m.period[2] = {FULL, 130, 30, 0.7f, true, {}};
  }
  restart(state, stoch);
  m = Measures();
  Zone::type_conf = NO_QUARANTINE;
}
void BM_RestartStochasticOnePeriod(benchmark::State &state) { restart_with_periods(state, 1, true); }
void BM_RestartStochasticThreePeriods(benchmark::State &state) { restart_with_periods(state, 3, true); }
void BM_RestartDeterministicOnePeriod(benchmark::State &state) { restart_with_periods(state, 1, false); }
void BM_RestartDeterministicThreePeriods(benchmark::State &state) { restart_with_periods(state, 3, false); }
void BM_RestartDeterministic(benchmark::State &state) { restart(state, false); }

void BM_MeanOf10Stochastic(benchmark::State &state) {
  BenchModel &m = model();
  for (auto _ : state)
    benchmark::DoNotOptimize(mean_of_10(m.zones, m.params.init_ctg_z, 66, 55, duree_sim));
}

// Zone::transit, the zone-by-zone travel step.
void BM_TravelPass(benchmark::State &state) {
  BenchModel &m = model();
  prepare_run(m.zones, m.params.init_ctg_z, 66, 55);
  for (auto _ : state)
    Zone::transit(m.zones, NB_DEPTS);
}

// The travel step as runs make it, on the zones' arrays in mid-epidemic.
void BM_TravelPassInRuns(benchmark::State &state) {
  BenchModel &m = model();
  prepare_run(m.zones, m.params.init_ctg_z, 66, 55);
  simulation(m.zones, 100);
  static ZoneArrays arrays;
  static TravelRings rings;
  static TravelScratch scratch;
  static UniformStream stream;
  arrays.load(m.zones, zone_settings());
  rings.build(m.zones, Zone::hd);
  stream.start(rand_state);
  bool backward = false;
  for (auto _ : state) {
    kernels().travel_stochastic(arrays, rings, backward, stream, scratch);
    backward = !backward;
  }
}

// A stochastic restart with each build of the inner loops this processor runs.
void BM_RestartStochasticBuild(benchmark::State &state) {
  const char *builds[] = {"generic", "avx2", "avx512"};
  const std::string in_use = kernels().name;
  if (!select_kernels(builds[state.range(0)])) {
    state.SkipWithError("not supported here");
    return;
  }
  state.SetLabel(builds[state.range(0)]);
  restart(state, true);
  select_kernels(in_use.c_str());
}

} // namespace

BENCHMARK(BM_RestartStochastic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestartStochasticOnePeriod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestartStochasticThreePeriods)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestartDeterministicOnePeriod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestartDeterministicThreePeriods)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestartDeterministic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeanOf10Stochastic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TravelPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TravelPassInRuns)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestartStochasticBuild)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
