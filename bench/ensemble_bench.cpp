// Ensemble benchmarks: 100 default members on 1 and 2 threads (wall time),
// and the peak memory of torvane-sim making such an ensemble.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/bench_model.h"
#include "bench/child_memory.h"
#include "model/ensemble.h"
#include "model/territory.h"

namespace {

// Argument: the threads; national, or every department and the country as
// the window keeps them.
void ensemble_100(benchmark::State &state, const std::vector<int> &areas) {
  BenchModel &m = model();
  EnsembleSettings s;
  s.members = 100;
  s.threads = static_cast<int>(state.range(0));
  s.init_ctg_z = m.params.init_ctg_z;
  s.q_start = 66;
  s.q_length = 55;
  s.days = duree_sim;
  Ensemble e;
  for (auto _ : state)
    benchmark::DoNotOptimize(e.run(m.zones, s, areas));
  state.counters["length"] = e.length();
}
void BM_Ensemble100(benchmark::State &state) { ensemble_100(state, {NATIONAL}); }
void BM_Ensemble100AllPlaces(benchmark::State &state) {
  std::vector<int> areas;
  for (int i = 0; i < NB_DEPTS; ++i)
    areas.push_back(i);
  areas.push_back(NATIONAL);
  ensemble_100(state, areas);
}
BENCHMARK(BM_Ensemble100)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Ensemble100AllPlaces)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// torvane-sim --ensemble 100, its output thrown away; argument: department
// index or -1 for the country. Reports the child's peak resident memory.
void BM_EnsembleMemory(benchmark::State &state) {
  const std::string dept = state.range(0) < 0 ? "" : depts[state.range(0)].code;
  std::vector<std::string> args = {TORVANE_SIM, "--ensemble", "100"};
  if (!dept.empty()) {
    args.push_back("--dept");
    args.push_back(dept);
  }
  long peak_kb = 0;
  for (auto _ : state) {
    const long kb = child_peak_kb(args);
    if (kb < 0) {
      state.SkipWithError("torvane-sim failed");
      break;
    }
    peak_kb = std::max(peak_kb, kb);
  }
  state.counters["peak_MB"] = static_cast<double>(peak_kb) / 1024;
}
BENCHMARK(BM_EnsembleMemory)
    ->Arg(-1)
    ->Arg(74)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
