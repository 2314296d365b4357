// The run loop over the zones' arrays.
#include "model/fast/run_state.h"

#include <algorithm>

#include "model/fast/kernels.h"
#include "model/run.h"

// The day step reads its two draws per element at once.
static_assert(2 * NB_ELEMENTS <= UniformStream::MAX_PEEK, "an hour's draws are read at once");

namespace {

bool in_range(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Quarantine states index Zone::loc, durations the illness cells.
bool settings_supported(const Zone *const *zones) {
  if (!in_range(Zone::type_conf, 0, 2))
    return false;
  for (int k = 0; k < NB_TRANCHES; ++k)
    if (!in_range(Zone::duree[k], 0, NB_MALADES - 1))
      return false;
  for (int i = 0; i < NB_DEPTS; ++i)
    if (!in_range(zones[i]->conf, 0, 2))
      return false;
  return true;
}

} // namespace

int RunState::run(const Zone *const *zones, int days, uint64_t rand[2], unsigned char &sens,
                  const RunSeries &series) {
  if (days <= 0)
    return days - 1;
  if (!settings_supported(zones) || !rings_.build(zones))
    return DECLINED;
  days = std::min(days, MAX_SIM_DAYS);
  const bool stoch = Zone::stoch;
  const Kernels &run = kernels();
  ZoneArrays &z = zones_;
  z.load(zones);
  if (stoch)
    stream_.start(rand);
  int last = days - 1;
  for (int d = 0; d < days; ++d) {
    for (int h = 0; h < 24; ++h) {
      const float *rate = z.rate(h);
      if (d > 0 && h == 0)
        run.day_step(z, rate, stoch ? stream_.take(2 * NB_ELEMENTS) : nullptr);
      else
        run.contaminate_hour(z, rate, stoch ? stream_.take(NB_ELEMENTS) : nullptr);
    }
    if (day_boundary(run, z, series, d + 1)) {
      last = d;
      break;
    }
    const bool backward = sens == 1;
    sens = backward ? 0 : 1;
    if (stoch)
      run.travel_stochastic(z, rings_, backward, stream_, travel_);
    else
      run.travel_deterministic(z, rings_, backward, travel_);
  }
  z.write_series(series);
  if (stoch)
    stream_.state(rand);
  return last;
}

void series_of(Zone *const *zones, RunSeries &out) {
  for (int i = 0; i < NB_DEPTS; ++i)
    for (int s = 0; s < NB_SERIES; ++s)
      out[i][s] = zones[i]->series[s];
}

void RunState::store(Zone *const *zones) const { zones_.store(zones); }
