// Two ensembles of the same size and seed compared member by member: member
// k of both started from the same random numbers, so their difference is not
// noise between two different sets of runs.
#pragma once

#include <cstdint>
#include <vector>

#include "model/spread.h"

class Ensemble;

/// Every member's national series of an ensemble, for paired comparisons.
struct MemberTotals {
  int members = 0;
  uint64_t seed = 0;
  int days = 0;
  std::vector<int> national; ///< people, [member][state][day]

  /// Member `m`'s count of `state` on `day`; past the end, the last day's.
  int at(int m, int state, int day) const;
};

/// The national series of `e`'s members; `slot` is where e keeps the country.
void keep_member_totals(const Ensemble &e, int slot, uint64_t seed, MemberTotals &out);

/// The members' differences `current` - `reference` of `state` on `day`:
/// false when the two are not ensembles of the same size and seed.
bool paired_difference(const MemberTotals &current, const MemberTotals &reference, int state, int day,
                       Spread &out);

/// The same for each of days 0..days-1, into `out`; false (and `out` empty)
/// when the two are not paired.
bool paired_differences(const MemberTotals &current, const MemberTotals &reference, int state,
                        int days, std::vector<Spread> &out);
