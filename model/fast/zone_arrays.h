// The 96 zones' state as one array per compartment cell, for whole runs:
// an hour of the model becomes a few loops over the 384 (zone, bracket)
// elements, which the compiler vectorizes while every element keeps the
// single-precision operations of Zone::iteration in their order.
#pragma once

#include "model/run_settings.h"
#include "model/territory.h"
#include "model/zone.h"

/// Element e = 4 × zone + bracket: the order of the hourly draws.
constexpr int NB_ELEMENTS = NB_DEPTS * NB_TRANCHES;
// The kernels take elements sixteen at a time, and the counts and travel
// interleave and split the four brackets of a zone with fixed shuffles.
static_assert(NB_TRANCHES == 4, "element shuffles are written for four brackets");
static_assert(NB_ELEMENTS % 16 == 0, "elements come in vectors of sixteen");

/// Where a run writes its daily series: series[i][s] points at SERIES_DAYS
/// ints for series s of zone i, or is null for a series not kept.
typedef int *RunSeries[NB_DEPTS][NB_SERIES];

struct Kernels;

struct ZoneArrays {
  alignas(64) float cell[NB_CELLS][NB_ELEMENTS];
  /// pr_inf[location] × the element's zone contagion, by location.
  alignas(64) float infection[NB_LOCATIONS][NB_ELEMENTS];
  /// This hour's infection rate when the elements' locations differ.
  alignas(64) float mixed_rate[NB_ELEMENTS];
  int mixed_hour; ///< the hour of the day mixed_rate was made for, or -1
  alignas(64) float gravite[NB_ELEMENTS]; ///< gravite of the element's bracket
  float contagion[NB_DEPTS];
  int population[NB_DEPTS];
  int conf[NB_DEPTS];
  float compliance[NB_DEPTS]; ///< share keeping to `conf`, zone by zone
  int debut_conf[NB_DEPTS], duree_conf[NB_DEPTS];
  int count[NB_SERIES][NB_DEPTS]; ///< day-boundary counts, in series order
  int new_infections[NB_DEPTS];   ///< the day's new infections (rules.h)
  /// Where a run writes each zone's daily new infections, or null for a
  /// zone whose are not kept.
  int *new_infections_out[NB_DEPTS] = {};
  int nb_jours;
  /// The last days' counts, written to the zones' series a cache line at a
  /// time: day `recent_from` + j is recent[j].
  static constexpr int RECENT_DAYS = 16;
  int recent[RECENT_DAYS][NB_SERIES][NB_DEPTS];
  int recent_new[RECENT_DAYS][NB_DEPTS];
  int recent_from, recent_days;
  int same_conf; ///< the quarantine state of every zone, or -1 when they differ
  bool all_comply; ///< whether every zone keeps to its state entirely
  float same_compliance; ///< the compliance of every zone, or -1 when they differ
  /// count_zones' working copy: each cell split by bracket, zones side by side.
  alignas(64) float by_bracket[NB_CELLS][NB_TRANCHES][NB_DEPTS];

  RunSettings settings; ///< the settings the run reads

  /// Copies the zones' state and the settings in (and the gravite and
  /// infection rates they give).
  void load(const Zone *const *zones, const RunSettings &s);
  /// Copies the state back: compartments, counts, contagion, conf, nb_jours.
  void store(Zone *const *zones) const;
  /// Writes the recent days' counts to the series.
  void write_series(const RunSeries &series);
  /// Infection rates by location after the zones' contagion changed.
  void update_infection();
  /// The infection rate of every element at hour of the day h.
  const float *rate(int h);
};

/// Day boundary at the end of day d (Zone::stats for every zone): quarantine,
/// counts, series and contagion. True when no zone has contagious or ill
/// people left.
bool day_boundary(const Kernels &run, ZoneArrays &z, const RunSeries &series, int d);
