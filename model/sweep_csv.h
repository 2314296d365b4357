// A sweep as CSV: one row per cell, the baseline first, for the headless
// runner and the plan window's export alike.
#pragma once

#include <cstdio>

#include "model/sweep.h"
#include "model/sweep_rank.h"

/// Writes the header and a row for the baseline (its start and length
/// empty) and each finished cell, the header preceded, while cells are not
/// finished, by the line "# partial plan: N of M cells" (N finished, M in
/// all, the baseline among them), or with `front_only` only the header and
/// the rows of the Pareto front (by `rank`) of the finished cells, in order
/// of days. Means as "%.1f", quantiles nearest rank; averted deaths are the
/// baseline's minus the cell's, member by member (0 without the baseline);
/// the escape share as "%.3f" (empty without the baseline).
void write_sweep_csv(FILE *out, const Sweep &sweep, bool front_only, SweepRank rank = SweepRank::p50);

/// The Pareto front (deaths by `rank` against days of quarantine) of the
/// finished cells, the baseline aside: their indices, in order of days.
std::vector<int> sweep_front(const Sweep &sweep, SweepRank rank = SweepRank::p50);
