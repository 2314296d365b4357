// Quarantine sweep benchmarks: the default grid (37 × 18 cells and the
// baseline) deterministic on 1 and 2 threads and with 20 members on 2, a
// single restart of each kind to compare one run with, the wait for the
// first cells, and torvane-sim's peak memory.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "bench/bench_model.h"
#include "bench/child_memory.h"
#include "model/sweep.h"

namespace {

SweepSettings default_grid(int members, int threads) {
  BenchModel &m = model();
  SweepSettings s;
  s.members = members;
  s.threads = threads;
  s.init_ctg_z = m.params.init_ctg_z;
  s.days = duree_sim;
  return s;
}

// Arguments: members, threads. "per_run" is the wall time of one run.
void BM_SweepDefaultGrid(benchmark::State &state) {
  const SweepSettings s = default_grid(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  int cells = 0;
  for (auto _ : state) {
    Sweep sweep(s);
    benchmark::DoNotOptimize(sweep.run());
    cells = sweep.cells();
  }
  const double runs = static_cast<double>(cells) * std::max(1, s.members);
  state.counters["runs"] = runs;
  state.counters["per_run"] = benchmark::Counter(runs * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// CPU: every thread's, so that a loaded machine's wall time can be told apart.
BENCHMARK(BM_SweepDefaultGrid)
    ->Args({0, 1})
    ->Args({0, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_SweepDefaultGrid)
    ->Args({20, 2})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(1);

// One restart as the main window makes it, with a quarantine in the middle
// of the grid; argument: stochastic (1) or deterministic (0).
void BM_SingleRestart(benchmark::State &state) {
  BenchModel &m = model();
  Zone::stoch = state.range(0) != 0;
  Zone::type_conf = 2;
  for (auto _ : state) {
    transit_sens = 0;
    prepare_run(m.zones, m.params.init_ctg_z, 90, 45);
    benchmark::DoNotOptimize(simulation(m.zones, duree_sim));
  }
  Zone::stoch = true;
  Zone::type_conf = 0;
}
BENCHMARK(BM_SingleRestart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// From the start of a sweep of 20 members to its first cell done, as the
// planner's Run does it (the sweep made, then run on a thread of its own).
void BM_FirstCells(benchmark::State &state) {
  using Clock = std::chrono::steady_clock;
  SweepSettings s = default_grid(20, 0);
  std::atomic<bool> stop{false};
  std::atomic<int> done{0};
  s.stop = &stop;
  s.done = &done;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    stop = false;
    done = 0;
    Sweep sweep(s);
    std::thread worker([&] { sweep.run(); });
    while (done.load() == 0)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    stop = true;
    worker.join();
  }
}
BENCHMARK(BM_FirstCells)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// torvane-sim --sweep with 20 members: its peak resident memory.
void BM_SweepMemory(benchmark::State &state) {
  long peak_kb = 0;
  for (auto _ : state) {
    peak_kb = child_peak_kb({TORVANE_SIM, "--sweep", "--ensemble", "20", "--q-starts", "0:180:30"});
    if (peak_kb < 0) {
      state.SkipWithError("torvane-sim failed");
      break;
    }
  }
  state.counters["peak_MB"] = static_cast<double>(peak_kb) / 1024;
}
BENCHMARK(BM_SweepMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
