// France, spring 2020. The lockdown of 17/03 closed schools, shops and most
// workplaces and forbade trips beyond one kilometre: the full policy. From
// 11/05 the "progressive deconfinement" reopened schools (half classes) and
// most shops with limits, sent back part of the workers and forbade trips
// beyond 100 km until 02/06, while bars, restaurants and large venues stayed
// shut: half days at work and no local travel, the soft policy, fits it
// better than no measure at all. How far each was kept is the fitted
// compliance, so the choice of policy sets what the regime could be at most.
#include "fit/france_2020.h"

#include <algorithm>

#include "views/calendar.h"

int end_of_measures_2020() { return days_from_civil(2020, 7, 13); }

void use_measures_2020(FitSettings &s, const DeathData &data) {
  const int lockdown = days_from_civil(2020, 3, 17), eased = days_from_civil(2020, 5, 11);
  const int end = std::max(data.last_date, end_of_measures_2020());
  s.q_date = lockdown;
  s.q_length = eased - lockdown;
  s.policy = FULL;
  Measures m;
  m.count = 2;
  m.period[0].policy = FULL;
  m.period[0].start = lockdown;
  m.period[0].length = eased - lockdown;
  m.period[1].policy = SOFT;
  m.period[1].start = eased;
  m.period[1].length = end - eased + 1;
  s.measures = m;
  for (int k = 0; k < m.count; ++k)
    s.fixed_compliance[k] = s.fixed_compliance[k] || m.period[k].start > data.last_date;
}
