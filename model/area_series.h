// An area's counts from a run's zone series: a department's own, or the
// country's sum of the 96 zones.
#pragma once

#include "model/fast/zone_arrays.h"

/// Day `day` of series `state` of `area` (NATIONAL or a department index):
/// the country's sum kept in int range whatever the zones' counts.
int area_count(const RunSeries &series, int area, int state, int day);

/// Days 0..days-1 of series `state` of `area` into `out`; `sums` is room
/// for `days` sums. Zone by zone, so that each series is read in order.
void area_series(const RunSeries &series, int area, int state, int days, long long *sums, int *out);
