// An ensemble's R(t): each member's own, summarised day by day.
#pragma once

#include <vector>

class Ensemble;

/// R(t) over an ensemble's members for one area, day by day (NaN on days
/// where no member has it defined).
struct RSpread {
  std::vector<double> mean, p5, p50, p95; ///< mean and nearest-rank quantiles
};

/// Each member's R(t) (see reproduction.h) for areas()[slot] of `e`, for
/// the days up to the member's own last day only, from the settings the
/// members ran with.
std::vector<std::vector<double>> members_r(const Ensemble &e, int slot);

/// The spread of the members' R(t) (see reproduction.h) for areas()[slot]
/// of `e`, over the members where it is defined, for e.length() days.
RSpread r_spread(const Ensemble &e, int slot);
