// Whole runs on the zones' arrays: what `simulation` does, much faster, in
// state that the run owns.
//
// A RunState starts from a set of prepared zones (after prepare_run), which
// it only reads, with a generator state and a travel direction of its own,
// and writes the daily series into memory it is given. It reads the model's
// settings as a value given to it, or else from Zone's statics, and touches
// nothing else that is shared: several RunStates may run at the same time on
// different threads, from the same zones, as long as nobody changes the
// zones (or the statics they read) meanwhile. The program's own `simulation`
// runs one with rand_state and transit_sens, then copies its end state back
// into the zones.
#pragma once

#include <climits>
#include <cstdint>

#include "model/fast/travel_rings.h"
#include "model/fast/travel_scratch.h"
#include "model/fast/uniform_stream.h"
#include "model/fast/zone_arrays.h"

class Zone;

/// The zones' own series, as a run writes them.
void series_of(Zone *const *zones, RunSeries &out);

class RunState {
public:
  /// What run returns when the zones or the settings hold values this path
  /// does not take (the zone-by-zone `simulation_by_zone` takes them).
  static constexpr int DECLINED = INT_MIN;

  RunState() = default;
  RunState(const RunState &) = delete;
  RunState &operator=(const RunState &) = delete;

  /// Runs from `zones` (96 prepared zones, read only) for `days` days as
  /// `simulation` does with the model's settings `settings`, drawing from
  /// `rand` (the generator state, advanced as the run draws; untouched in
  /// deterministic mode) and carrying the travel direction byte `sens`.
  /// Writes entries 0..last of every series that `series` keeps (RunSeries,
  /// zone_arrays.h) and returns last, the last recorded day index (days - 1
  /// when days <= 0, writing nothing), or DECLINED, changing nothing.
  int run(const Zone *const *zones, int days, uint64_t rand[2], unsigned char &sens, const RunSeries &series,
          const RunSettings &settings);

  /// The same with the settings Zone's statics hold now.
  int run(const Zone *const *zones, int days, uint64_t rand[2], unsigned char &sens, const RunSeries &series);

  /// Where the next runs write each zone's daily new infections (rules.h):
  /// SERIES_DAYS ints at out[i] for zone i, or none where out[i] is null;
  /// none are written unless asked.
  void keep_new_infections(int *const out[NB_DEPTS]);

  /// Whether run takes `s` (else it declines whatever the zones).
  static bool takes(const RunSettings &s);

  /// Copies the end state of the last run into `zones` as the zone-by-zone
  /// run leaves them: compartments, counts, contagion, conf and nb_jours.
  void store(Zone *const *zones) const;

private:
  ZoneArrays zones_;
  TravelRings rings_;
  TravelScratch travel_;
  UniformStream stream_;
};
