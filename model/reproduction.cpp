// The generation interval follows one person infected during day 0 through
// the registers of Zone::iteration and the counts of Zone::stats:
//  - the day's counts at its end set the contagion level of the next day;
//  - incubation cells 0..4 are counted at the ends of days 0..4: contagious
//    in full on days 1..5;
//  - the incubation register empties into illness cell 0 at the start of
//    day 5, and illness cell j is counted at the end of day 5 + j: contagious
//    in full on days 6..8 (cells 0..2), and only Zone::tx_patients_cont of
//    them from day 9 on (cells 3 onwards);
//  - the ill of bracket k recover out of cell Zone::duree[k] (deaths only
//    leave the last cell), so they count in cells 0..duree[k]-1: the last
//    contagious day is 5 + duree[k].
// Every bracket's sane people are contaminated at the same hourly share, so
// the infections split over the brackets like their people (the sane, at
// the start). Dividing by the sum makes w a distribution:
//    w(s) = c(s) / sum c,   c(1..5) = 1,
//    c(5 + j) = sum_k share_k [j < duree_k] (j < 3 ? 1 : tx_patients_cont).
// The country's new infections: the contaminated of day 0 (the seeds and
// day 0's infections, all in incubation cell 0), then the fall of the sane.
// A department's sane and incubating people travel every day, far more of
// them than it has infections: there the fall of the sane is mostly travel,
// and the contagious it has are not those infected in it. Its new infections
// are counted where they happen instead, and set against the contagious it
// holds the day before, which set its contagion level for the day. One
// contagious person there counts c(1) = 1 of the sum c: w[1] of an infection.
#include "model/reproduction.h"

#include <algorithm>
#include <cmath>

#include "model/area_series.h"
#include "model/rules.h"
#include "model/territory.h"
#include "model/zone.h"

constexpr int INCUBATION_DAYS = 5;

std::vector<double> generation_interval(const int bracket_people[4]) {
  return generation_interval(bracket_people, zone_settings());
}

std::vector<double> generation_interval(const int bracket_people[4], const RunSettings &settings) {
  std::vector<double> c(GENERATION_DAYS, 0.0);
  const double people = people_in(bracket_people);
  for (int s = 1; s <= INCUBATION_DAYS; ++s)
    c[s] = 1.0;
  for (int k = 0; k < 4; ++k) {
    const double share = people > 0 ? bracket_people[k] / people : 0.25;
    for (int j = 0; j < settings.duree[k] && j < NB_MALADES - 1; ++j)
      c[INCUBATION_DAYS + 1 + j] +=
          share * (j < FIRST_PARTLY_CONTAGIOUS ? 1.0 : settings.tx_patients_cont);
  }
  double sum = 0;
  for (double v : c)
    sum += v;
  for (double &v : c)
    v /= sum;
  return c;
}

std::vector<double> reproduction_number(const int *sane, const int *contaminated, int n,
                                        const std::vector<double> &w) {
  std::vector<double> infections(n > 0 ? n : 0, 0.0), r(infections.size(), NAN);
  for (int d = 0; d < n; ++d)
    infections[d] = d == 0 ? contaminated[0] : std::max(0, sane[d - 1] - sane[d]);
  for (int d = 1; d < n; ++d) {
    double earlier = 0;
    for (int s = 1; s < static_cast<int>(w.size()) && s <= d; ++s)
      earlier += infections[d - s] * w[s];
    if (earlier > 0)
      r[d] = infections[d] / earlier;
  }
  return r;
}

std::vector<double> department_reproduction(const int *new_infections, const int *contaminated,
                                            int n, const std::vector<double> &w) {
  std::vector<double> r(n > 0 ? n : 0, NAN);
  const double per_contagious = w.size() > 1 ? w[1] : 0.0;
  for (int d = 1; d < n; ++d) {
    const double earlier = contaminated[d - 1] * per_contagious;
    if (earlier > 0)
      r[d] = new_infections[d] / earlier;
  }
  return r;
}

void area_brackets(int area, int people[4]) {
  const int first = area == NATIONAL ? 0 : area, last = area == NATIONAL ? NB_DEPTS - 1 : area;
  for (int k = 0; k < 4; ++k)
    people[k] = 0;
  for (int i = first; i <= last; ++i)
    for (int k = 0; k < 4; ++k)
      people[k] += depts[i].tranches[k];
}

std::vector<double> area_reproduction(Zone *const *zones, int area, int last_day) {
  const int n = last_day + 1;
  if (n <= 0)
    return {};
  int people[4];
  area_brackets(area, people);
  const std::vector<double> w = generation_interval(people);
  if (area != NATIONAL)
    return department_reproduction(zones[area]->new_infections,
                                   zones[area]->series[CONTAMINATED], n, w);
  std::vector<int> sane(n), contaminated(n);
  area_series(zones, area, SANE, n, sane.data());
  area_series(zones, area, CONTAMINATED, n, contaminated.data());
  return reproduction_number(sane.data(), contaminated.data(), n, w);
}
