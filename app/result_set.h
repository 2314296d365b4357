// What the window shows, kept apart from the zones: every department's and the
// country's daily series, with an ensemble's 5-95 % band when it has one.
#pragma once

#include <vector>

#include "model/territory.h"
#include "model/zone.h"

constexpr int NB_PLACES = NB_DEPTS + 1; ///< the departments by index, then the country
constexpr int FRANCE = NATIONAL;        ///< the country, by the name its curves carry

/// Where `area` (a department index or NATIONAL) is kept among the places.
constexpr int place_of(int area) { return area == NATIONAL ? NB_DEPTS : area; }

struct ResultSet {
  int days = 0;                 ///< days 0..days-1 of every series
  bool band = false;            ///< `lo` and `hi` hold the 5 and 95 % quantiles
  std::vector<int> mid, lo, hi; ///< people, [place][state][day]

  /// Allocates every series for `n_days`, zeroed.
  void resize(int n_days, bool with_band);
  /// Series `state` of `area`, a department index or NATIONAL.
  int *series(std::vector<int> &v, int area, int state) {
    return &v[(static_cast<size_t>(place_of(area)) * NB_SERIES + state) * days];
  }
  const int *series(const std::vector<int> &v, int area, int state) const {
    return &v[(static_cast<size_t>(place_of(area)) * NB_SERIES + state) * days];
  }
  /// Value on `day`; a day past the end reads the last day.
  int at(const std::vector<int> &v, int area, int state, int day) const {
    return series(v, area, state)[day < days ? day : days - 1];
  }
};

/// Copies days 0..last_day of the zones' series, with the country's sums.
void capture_run(ResultSet &r, Zone *const *zones, int last_day);
