// Copies of the shown results that outlive the next run.
#include "app/result_set.h"

#include "model/area_series.h"

// Sizes and fills the flat arrays, ordered by place, then state, then day. The resize comes first
// because series() computes its offsets from days.
void ResultSet::resize(int n_days, bool with_band) {
  days = n_days;
  band = with_band;
  const size_t n = static_cast<size_t>(NB_PLACES) * NB_SERIES * days;
  mid.assign(n, 0);
  lo.assign(with_band ? n : 0, 0);
  hi.assign(with_band ? n : 0, 0);
}

void capture_run(ResultSet &r, Zone *const *zones, int last_day) {
  // Day 0 counts, so last_day 119 gives 120 values a series.
  r.resize(last_day + 1, false);
  for (int s = 0; s < NB_SERIES; ++s) {
    for (int i = 0; i < NB_DEPTS; ++i)
      area_series(zones, i, s, r.days, r.series(r.mid, i, s));
    area_series(zones, NATIONAL, s, r.days, r.series(r.mid, NATIONAL, s));
  }
}
