// Run preparation, the hour loop and the mean of ten runs.
#include "model/run.h"

#include <algorithm>
#include <cstdint>

#include "model/fast/run_state.h"
#include "model/territory.h"
#include "model/zone.h"

int duree_sim = MAX_SIM_DAYS;

void prepare_run(Zone **zones, const int *init_ctg_z, int q_start, int q_length) {
  for (int i = 0; i < NB_DEPTS; ++i)
    zones[i]->reset(depts[i].tranches);
  for (int i = 0; i < NB_DEPTS; ++i)
    if (init_ctg_z[i] > 0)
      zones[i]->tranche[1].contamines[0] = static_cast<float>(init_ctg_z[i]);
  for (int i = 0; i < NB_DEPTS; ++i) {
    zones[i]->debut_conf = q_start;
    zones[i]->duree_conf = q_length;
  }
}

int simulation(Zone **&zones, int days) {
  if (days <= 0)
    return days - 1;
  // The program's runs, one at a time, in one state made once.
  static RunState state;
  RunSeries series;
  series_of(zones, series);
  int *new_infections[NB_DEPTS];
  for (int i = 0; i < NB_DEPTS; ++i)
    new_infections[i] = zones[i]->new_infections;
  state.keep_new_infections(new_infections);
  const int last = state.run(zones, days, rand_state, transit_sens, series);
  if (last == RunState::DECLINED)
    return simulation_by_zone(zones, days);
  state.store(zones);
  return last;
}

int simulation_by_zone(Zone **&zones, int days) {
  if (days <= 0)
    return days - 1;
  const int hours = 24 * std::min(days, MAX_SIM_DAYS);
  for (int t = 0; t < hours;) {
    for (int i = 0; i < NB_DEPTS; ++i)
      zones[i]->iteration(t);
    ++t;
    if (t % 24 == 0) {
      int done = 0;
      for (int i = 0; i < NB_DEPTS; ++i)
        done += zones[i]->stats(t) ? 1 : 0;
      if (done == NB_DEPTS)
        return t / 24 - 1;
      Zone::transit(zones, NB_DEPTS);
    }
  }
  return hours / 24 - 1;
}

int mean_of_10(Zone **zones, const int *init_ctg_z, int q_start, int q_length, int days) {
  // Sums of ten runs; 64-bit so that no count can overflow them. Only days
  // up to the shortest run so far count, so the first run that records any
  // day sets the sums and later runs add to them: nothing needs clearing.
  // Row s < NB_SERIES is series s, the last row the new infections.
  static int64_t acc[NB_DEPTS][NB_SERIES + 1][SERIES_DAYS];
  auto row = [zones](int i, int s) {
    return s < NB_SERIES ? zones[i]->series[s] : zones[i]->new_infections;
  };
  int m = MAX_SIM_DAYS + 2;
  bool summing = false;
  for (int run = 0; run < 10; ++run) {
    prepare_run(zones, init_ctg_z, q_start, q_length);
    m = std::min(m, simulation(zones, days));
    if (m < 0)
      continue;
    for (int i = 0; i < NB_DEPTS; ++i)
      for (int s = 0; s <= NB_SERIES; ++s) {
        const int *series = row(i, s);
        int64_t *sum = acc[i][s];
        for (int d = 0; d <= m; ++d)
          sum[d] = (summing ? sum[d] : 0) + series[d];
      }
    summing = true;
  }
  if (m >= 0)
    for (int i = 0; i < NB_DEPTS; ++i)
      for (int s = 0; s <= NB_SERIES; ++s)
        for (int d = 0; d <= m; ++d)
          row(i, s)[d] = static_cast<int>(acc[i][s][d] / 10);
  return m;
}
