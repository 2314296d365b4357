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

/// Where a run stands between two days, to go on from more than once.
struct RunPoint {
  ZoneArrays zones;
  uint64_t rand[2] = {}; ///< the generator state after the draws taken
  unsigned char sens = 0;
  int day = 0;   ///< the next day to run
  int ended = -1; ///< the run's last recorded day when it ended before `day`, else -1
};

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

  /// Runs days 0..day-1 as run() does (series written up to the last
  /// days, which `at` keeps) and keeps where the run stands in `at`.
  /// Returns 0, or DECLINED, changing nothing.
  int run_until(const Zone *const *zones, int day, const uint64_t rand[2], unsigned char sens,
                const RunSeries &series, const RunSettings &settings, RunPoint &at);

  /// Goes on from `at`, kept by run_until in this state with the same
  /// `series`, to the end of day days - 1, every zone's quarantine lasting
  /// `q_length` days from its start. Returns the last recorded day.
  /// Days up to `at.day` are the same whatever the length, so each length
  /// gives the run from day 0 byte for byte, as long as the quarantine does
  /// not start before `at.day`.
  int resume(const RunPoint &at, int days, int q_length, const RunSeries &series);

  /// Goes on from `at`, kept in this state with the same `series`, with the
  /// periods of measures `measures` to the start of day `day` (at.day or
  /// later), keeping where it stands in `next` (which may be `at`).
  void resume_until(const RunPoint &at, int day, const Measures &measures, const RunSeries &series,
                    RunPoint &next);

  /// Goes on from `at` as above with the periods `measures` to the end of
  /// day days - 1; returns the last recorded day. A period acts from the day
  /// boundary of its start on, so measures that differ from the run's only
  /// in periods starting after `at.day` give the run from day 0 with them
  /// byte for byte.
  int resume(const RunPoint &at, int days, const Measures &measures, const RunSeries &series);

  /// Whether run takes `s` (else it declines whatever the zones).
  static bool takes(const RunSettings &s);

  /// Copies the end state of the last run into `zones` as the zone-by-zone
  /// run leaves them: compartments, counts, contagion, conf and nb_jours.
  void store(Zone *const *zones) const;

private:
  // Loads the zones and starts the generator; false when declined.
  bool begin(const Zone *const *zones, const uint64_t rand[2], const RunSettings &settings);
  // Runs days from..days-1 on the state loaded: the day the run ended on,
  // or -1 when it went on to the end.
  int days_from(int from, int days, unsigned char &sens, const RunSeries &series);
  // Goes on from `at` to `days` with the zones as they now stand, then
  // writes their series: the day the run ended on, or days - 1.
  int resumed_to(const RunPoint &at, int days, const RunSeries &series);

  ZoneArrays zones_;
  TravelRings rings_;
  TravelScratch travel_;
  UniformStream stream_;
};
