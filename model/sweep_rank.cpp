/*
 * Ties each rank to its texts and its figure of the deaths, with the enum's value as the table
 * index.
 */
#include "model/sweep_rank.h"

#include <cstring>

#include "i18n/i18n.h"

const SweepRankRow SWEEP_RANKS[static_cast<int>(SweepRank::count)] = {
    {"p50", N_("median (p50)"), "(p50)", N_("Deaths (p50, 5-95 %)")},
    {"mean", N_("mean"), N_("(mean)"), N_("Deaths (mean, 5-95 %)")},
    {"p95", N_("95th percentile (p95)"), "(p95)", N_("Deaths (p95, 5-95 %)")},
};

double ranked_deaths(const Spread &deaths, SweepRank rank) {
  switch (rank) {
  case SweepRank::mean:
    return deaths.mean;
  case SweepRank::p95:
    return deaths.p95;
  default:
    return deaths.p50;
  }
}

// Matches exactly, case included; on failure `rank` keeps the caller's value. The row number
// becomes the rank, so table and enum must share one order.
bool parse_sweep_rank(const char *text, SweepRank &rank) {
  for (int r = 0; r < static_cast<int>(SweepRank::count); ++r)
    if (!std::strcmp(text, SWEEP_RANKS[r].option)) {
      rank = static_cast<SweepRank>(r);
      return true;
    }
  return false;
}
