// What a plan's cells are ranked and coloured by: one figure of the
// members' deaths, the same for the runner's --rank and the planner's choice.
#pragma once

#include "model/spread.h"

enum class SweepRank { p50, mean, p95, count };

/// One way of ranking: its option value, its name in the planner's choice,
/// the heat map legend's and the front axis' texts (translatable but the option).
struct SweepRankRow {
  const char *option; ///< "p50", "mean", "p95": --rank's values
  const char *choice; ///< the planner's entry
  const char *legend; ///< under "deaths" in the heat map's legend
  const char *axis;   ///< the front's vertical axis
};

/// The ranks, in SweepRank order.
extern const SweepRankRow SWEEP_RANKS[static_cast<int>(SweepRank::count)];

/// The deaths figure `rank` reads from `deaths`.
double ranked_deaths(const Spread &deaths, SweepRank rank);

/// The rank whose option value is `text`; false when none is.
bool parse_sweep_rank(const char *text, SweepRank &rank);
