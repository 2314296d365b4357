// The run loop over the zones' arrays.
#include "model/fast/run_state.h"

#include <algorithm>

#include "model/fast/kernels.h"
#include "model/rules.h"

// The day step reads its two draws per element at once.
static_assert(2 * NB_ELEMENTS <= UniformStream::MAX_PEEK, "an hour's draws are read at once");

namespace {

bool in_range(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Their quarantine states index the policy table.
bool zones_supported(const Zone *const *zones) {
  for (int i = 0; i < NB_DEPTS; ++i)
    if (!is_policy(zones[i]->conf))
      return false;
  return true;
}

} // namespace

bool RunState::takes(const RunSettings &s) {
  // Quarantine states index the policy table, durations the illness cells.
  if (!is_policy(s.type_conf))
    return false;
  // day_step adds the duration to MALADES to find the row that heals, without a check of its own,
  // so NB_MALADES would already reach past the illness register.
  for (int k = 0; k < NB_TRANCHES; ++k)
    if (!in_range(s.duree[k], 0, NB_MALADES - 1))
      return false;
  return true;
}

int RunState::run(const Zone *const *zones, int days, uint64_t rand[2], unsigned char &sens,
                  const RunSeries &series) {
  return run(zones, days, rand, sens, series, zone_settings());
}

bool RunState::begin(const Zone *const *zones, const uint64_t rand[2], const RunSettings &settings) {
  // The tests come before the load, so a declined run leaves zones_ and the generator as they
  // were.
  if (!takes(settings) || !zones_supported(zones) || !rings_.build(zones, settings.hd))
    return false;
  zones_.load(zones, settings);
  if (settings.stoch)
    stream_.start(rand);
  return true;
}

// Each day is 24 hours of contamination, the day boundary, then travel. The order of the draws is
// part of the result: before travel, day 0 takes 24 * 384 = 9216 uniforms and each later day 25 *
// 384 = 9600, as its first hour takes two per element.
int RunState::days_from(int from, int days, unsigned char &sens, const RunSeries &series) {
  const bool stoch = zones_.settings.stoch;
  const Kernels &run = kernels();
  ZoneArrays &z = zones_;
  for (int d = from; d < days; ++d) {
    for (int h = 0; h < 24; ++h) {
      const float *rate = z.rate(h);
      // The test is on the absolute day, so a run resumed at day 40 begins with the day step that
      // follows day 39's travel.
      if (d > 0 && h == 0)
        run.day_step(z, rate, stoch ? stream_.take(2 * NB_ELEMENTS) : nullptr);
      else
        run.contaminate_hour(z, rate, stoch ? stream_.take(NB_ELEMENTS) : nullptr);
    }
    // A run that ends here skips the day's travel, and `sens` keeps its value.
    if (day_boundary(run, z, series, d + 1))
      return d;
    // The direction alternates daily: from 0, three days travel forward, backward, forward and
    // leave `sens` at 1.
    const bool backward = sens == 1;
    sens = backward ? 0 : 1;
    if (stoch)
      run.travel_stochastic(z, rings_, backward, stream_, travel_);
    else
      run.travel_deterministic(z, rings_, backward, travel_);
  }
  return -1;
}

int RunState::run(const Zone *const *zones, int days, uint64_t rand[2], unsigned char &sens,
                  const RunSeries &series, const RunSettings &settings) {
  if (days <= 0)
    return days - 1;
  if (!begin(zones, rand, settings))
    return DECLINED;
  days = std::min(days, MAX_SIM_DAYS);
  const int ended = days_from(0, days, sens, series);
  zones_.write_series(series);
  if (settings.stoch)
    stream_.state(rand);
  return ended >= 0 ? ended : days - 1;
}

// `sens` and `rand` are the caller's and stay unchanged; the advanced values go into `at`. With
// `day` 0 no day is run and `at` holds the zones as loaded.
int RunState::run_until(const Zone *const *zones, int day, const uint64_t rand[2], unsigned char sens,
                        const RunSeries &series, const RunSettings &settings, RunPoint &at) {
  if (!begin(zones, rand, settings))
    return DECLINED;
  at.day = std::max(0, std::min(day, MAX_SIM_DAYS));
  at.ended = days_from(0, at.day, sens, series);
  at.zones = zones_;
  at.sens = sens;
  if (settings.stoch)
    stream_.state(at.rand);
  return 0;
}

// A RunPoint holds no rings, so rings_ must still be those built by the run_until that `at` comes
// from.
int RunState::resume(const RunPoint &at, int days, int q_length, const RunSeries &series) {
  zones_ = at.zones;
  for (int &length : zones_.duree_conf)
    length = q_length;
  return resumed_to(at, days, series);
}

int RunState::resumed_to(const RunPoint &at, int days, const RunSeries &series) {
  days = std::min(days, MAX_SIM_DAYS);
  int ended = at.ended;
  // A run that had already ended draws and simulates nothing more; only its series are written.
  // `at` is left unchanged, so it can be resumed again.
  if (ended < 0) {
    if (zones_.settings.stoch)
      stream_.start(at.rand);
    unsigned char sens = at.sens;
    ended = days_from(at.day, days, sens, series);
  }
  zones_.write_series(series);
  return ended >= 0 ? ended : days - 1;
}

// As `next` may be `at`, everything needed from `at` is read before the matching field of `next`
// is written.
void RunState::resume_until(const RunPoint &at, int day, const Measures &measures, const RunSeries &series,
                            RunPoint &next) {
  zones_ = at.zones;
  // Set after the copy from `at`, which brings the earlier periods with it.
  zones_.settings.measures = measures;
  unsigned char sens = at.sens;
  int ended = at.ended;
  // The point never moves back: with at.day 40, asking for day 30 stays at 40.
  day = std::max(at.day, std::min(day, MAX_SIM_DAYS));
  if (ended < 0) {
    if (zones_.settings.stoch)
      stream_.start(at.rand);
    ended = days_from(at.day, day, sens, series);
    if (zones_.settings.stoch)
      stream_.state(next.rand);
  } else if (&next != &at) {
    // An ended run takes no draws, so the generator state is carried over as it is.
    next.rand[0] = at.rand[0];
    next.rand[1] = at.rand[1];
  }
  next.zones = zones_;
  next.sens = sens;
  next.day = day;
  next.ended = ended;
}

int RunState::resume(const RunPoint &at, int days, const Measures &measures, const RunSeries &series) {
  zones_ = at.zones;
  zones_.settings.measures = measures;
  return resumed_to(at, days, series);
}

void series_of(Zone *const *zones, RunSeries &out) {
  for (int i = 0; i < NB_DEPTS; ++i)
    for (int s = 0; s < NB_SERIES; ++s)
      out[i][s] = zones[i]->series[s];
}

// Copies the pointers, not the ints, so the buffers must outlive the runs that write to them.
void RunState::keep_new_infections(int *const out[NB_DEPTS]) {
  std::copy(out, out + NB_DEPTS, zones_.new_infections_out);
}

void RunState::store(Zone *const *zones) const { zones_.store(zones); }
