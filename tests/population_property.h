// The property every run keeps, whatever parameters it was given within
// their ranges: no count below zero, and nobody made up.
#pragma once

#include <string>
#include <vector>

#include "model/territory.h"
#include "model/zone.h"

/// People a run starts with: the departments' populations plus the seeded.
inline double people_at_start(const int *init_ctg_z) {
  double total = 0;
  for (int i = 0; i < NB_DEPTS; ++i) {
    for (int k = 0; k < NB_TRANCHES; ++k)
      total += depts[i].tranches[k];
    if (init_ctg_z[i] > 0)
      total += init_ctg_z[i];
  }
  return total;
}

/// "" when the zones after a run up to `last_day` keep the property, else
/// what broke it. The compartments are floats: the sum may differ from the
/// start by their rounding, a few people in a hundred million.
inline std::string population_fault(Zone *const *zones, int last_day, double at_start) {
  double now = 0;
  for (int i = 0; i < NB_DEPTS; ++i) {
    const Zone &z = *zones[i];
    for (int s = 0; s < NB_SERIES; ++s)
      for (int d = 0; d <= last_day && d < SERIES_DAYS; ++d)
        if (z.series[s][d] < 0)
          return std::string(depts[i].code) + ": series " + std::to_string(s) + " day " +
                 std::to_string(d) + " is " + std::to_string(z.series[s][d]);
    for (const Tranche &b : z.tranche) {
      std::vector<float> cells = {b.sains, b.immunises, b.decedes};
      cells.insert(cells.end(), b.contamines, b.contamines + NB_CONTAMINES);
      cells.insert(cells.end(), b.malades, b.malades + NB_MALADES);
      // Fractions of people carried in floats may dip below 0 by a rounding.
      for (float c : cells) {
        if (!(c >= -0.01f))
          return std::string(depts[i].code) + ": a compartment holds " + std::to_string(c);
        now += c;
      }
    }
  }
  if (now > at_start * (1 + 1e-6) + 1)
    return "population grew from " + std::to_string(at_start) + " to " + std::to_string(now);
  return "";
}
