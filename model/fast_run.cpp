// The run loop over the zones' arrays. The state is copied in at the start
// and back at the end, so that the zones, the generator and the travel
// direction end exactly as the zone-by-zone loop leaves them.
#include "model/fast_run.h"

#include <algorithm>

#include "model/fast_travel.h"
#include "model/kernels.h"
#include "model/run.h"

namespace {

// Everything a run works in, made once: a run allocates nothing.
struct Workspace {
  ZoneArrays zones;
  TravelRings rings;
  TravelScratch travel;
  UniformStream stream;
};

bool in_range(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Quarantine states index Zone::loc, durations the illness cells.
bool settings_supported(Zone *const *zones) {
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

bool fast_simulation(Zone **zones, int days, int &last) {
  static Workspace w;
  if (!settings_supported(zones) || !w.rings.build(zones))
    return false;
  days = std::min(days, MAX_SIM_DAYS);
  const bool stoch = Zone::stoch;
  w.zones.load(zones);
  if (stoch)
    w.stream.start(rand_state);
  const Kernels &run = kernels();
  last = days - 1;
  for (int d = 0; d < days; ++d) {
    for (int h = 0; h < 24; ++h) {
      const float *rate = w.zones.rate(h);
      if (d > 0 && h == 0)
        run.day_step(w.zones, rate, stoch ? w.stream.take(2 * NB_ELEMENTS) : nullptr);
      else
        run.contaminate_hour(w.zones, rate, stoch ? w.stream.take(NB_ELEMENTS) : nullptr);
    }
    if (day_boundary(w.zones, zones, d + 1)) {
      last = d;
      break;
    }
    const bool backward = transit_sens == 1;
    transit_sens = backward ? 0 : 1;
    if (stoch)
      run.travel_stochastic(w.zones, w.rings, backward, w.stream, w.travel);
    else
      run.travel_deterministic(w.zones, w.rings, backward, w.travel);
  }
  w.zones.store(zones);
  if (stoch)
    w.stream.state(rand_state);
  return true;
}
