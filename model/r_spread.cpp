// Members end on different days: past its end a member has no R, rather
// than the R of a day it carried.
#include "model/r_spread.h"

#include <algorithm>
#include <cmath>

#include "model/ensemble.h"
#include "model/reproduction.h"
#include "model/territory.h"

namespace {

// Nearest-rank quantile `p` percent of the sorted values.
double nearest_rank(const std::vector<double> &sorted, int p) {
  // Adding 99 rounds the rank up in whole numbers: for 30 values, p = 95 gives 2949 / 100 = 29,
  // the 29th value. The list must not be empty, as n - 1 would wrap round; r_spread skips such
  // days.
  const size_t n = sorted.size();
  const size_t rank = std::max<size_t>(1, (n * p + 99) / 100);
  return sorted[std::min(rank, n) - 1];
}

} // namespace

// One generation interval serves all members, since they share the area's people and the settings.
// Each result has last_day + 1 entries, so the lengths may differ between members.
std::vector<std::vector<double>> members_r(const Ensemble &e, int slot) {
  const int area = e.areas()[slot];
  int people[4];
  area_brackets(area, people);
  const std::vector<double> w = generation_interval(people, e.model());
  std::vector<std::vector<double>> r(e.members());
  for (int m = 0; m < e.members(); ++m)
    r[m] = area == NATIONAL
               ? reproduction_number(e.series(m, slot, SANE), e.series(m, slot, CONTAMINATED),
                                     e.last_day(m) + 1, w)
               : department_reproduction(e.new_infections(m, slot),
                                         e.series(m, slot, CONTAMINATED), e.last_day(m) + 1, w);
  return r;
}

RSpread r_spread(const Ensemble &e, int slot) {
  const std::vector<std::vector<double>> r = members_r(e, slot);
  RSpread out;
  // Days skipped below keep this NaN.
  for (std::vector<double> *v : {&out.mean, &out.p5, &out.p50, &out.p95})
    v->assign(e.length(), NAN);
  std::vector<double> day;
  for (int d = 0; d < e.length(); ++d) {
    day.clear();
    // The size test comes first, as a shorter member has no entry for day d.
    for (const std::vector<double> &member : r)
      if (d < static_cast<int>(member.size()) && !std::isnan(member[d]))
        day.push_back(member[d]);
    if (day.empty())
      continue;
    // nearest_rank needs sorted values.
    std::sort(day.begin(), day.end());
    double sum = 0;
    for (double v : day)
      sum += v;
    out.mean[d] = sum / static_cast<double>(day.size());
    out.p5[d] = nearest_rank(day, 5);
    out.p50[d] = nearest_rank(day, 50);
    out.p95[d] = nearest_rank(day, 95);
  }
  return out;
}
