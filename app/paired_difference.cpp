/*
 * Copies the members' national series out of an ensemble into one flat array, then subtracts two
 * such copies member by member and summarises the differences as a spread. Copies pair up only
 * with equal, non-zero member counts and equal seeds. Members that stopped early are padded, so
 * the subtraction needs no knowledge of each run's end.
 */
#include "app/paired_difference.h"

#include <algorithm>

#include "model/ensemble.h"
#include "model/rules.h"

int MemberTotals::at(int m, int state, int day) const {
  const int d = std::max(0, std::min(day, days - 1));
  return national[(static_cast<size_t>(m) * NB_SERIES + state) * days + d];
}

void keep_member_totals(const Ensemble &e, int slot, uint64_t seed, MemberTotals &out) {
  out.members = e.members();
  out.seed = seed;
  out.days = e.length();
  out.national.resize(static_cast<size_t>(out.members) * NB_SERIES * out.days);
  for (int m = 0; m < out.members; ++m)
    for (int s = 0; s < NB_SERIES; ++s) {
      const int *series = e.series(m, slot, s);
      int *to = &out.national[(static_cast<size_t>(m) * NB_SERIES + s) * out.days];
      // A member whose last day is 59 has 60 values of its own; with out.days at 100, days 60 to
      // 99 repeat the value of day 59.
      const int own = e.last_day(m) + 1;
      std::copy(series, series + own, to);
      std::fill(to + own, to + out.days, series[own - 1]);
    }
}

bool paired_difference(const MemberTotals &current, const MemberTotals &reference, int state, int day,
                       Spread &out) {
  if (current.members == 0 || current.members != reference.members || current.seed != reference.seed)
    return false;
  std::vector<int> diff(current.members);
  for (int m = 0; m < current.members; ++m)
    diff[m] = current.at(m, state, day) - reference.at(m, state, day);
  out = spread_of(diff.data(), current.members);
  return true;
}

bool paired_differences(const MemberTotals &current, const MemberTotals &reference, int state,
                        int days, std::vector<Spread> &out) {
  out.assign(std::max(0, days), Spread{});
  for (int d = 0; d < days; ++d)
    if (!paired_difference(current, reference, state, d, out[d])) {
      out.clear();
      return false;
    }
  return true;
}
