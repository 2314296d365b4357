// The hourly contamination and the day step of all zones at once. Each loop
// runs over the 384 elements with no dependence between them, so it
// vectorizes; each element sees the operations of Zone::iteration in order.
#include <cmath>
#include <cstring>

#include "model/simd.h"
#include "model/zone_arrays.h"

namespace {

// Zone::arrondi in stochastic mode, with its uniform given.
MODEL_INLINE float round_people(float v, float u) {
  const float n = std::trunc(v);
  const float up = n + 1.0f;
  return (v - n) > u ? up : n;
}

// Contamination of every element, the uniforms `stride` apart from `u`.
MODEL_INLINE void contaminate(ZoneArrays &z, const float *__restrict rate, const float *__restrict u,
                              int stride) {
  float *__restrict sains = z.cell[SAINS];
  float *__restrict fresh = z.cell[CONTAMINES];
  if (u) {
    for (int e = 0; e < NB_ELEMENTS; ++e) {
      const float c = round_people(rate[e] * sains[e], u[stride * e]);
      sains[e] -= c;
      fresh[e] += c;
    }
  } else {
    for (int e = 0; e < NB_ELEMENTS; ++e) {
      const float c = rate[e] * sains[e];
      sains[e] -= c;
      fresh[e] += c;
    }
  }
}

} // namespace

MODEL_CLONES void contaminate_hour(ZoneArrays &z, const float *rate, const float *u) {
  contaminate(z, rate, u, 1);
}

MODEL_CLONES void day_step(ZoneArrays &z, const float *rate, const float *u) {
  float(*cell)[NB_ELEMENTS] = z.cell;
  constexpr size_t ROW = sizeof cell[0];

  // illness register
  std::memmove(cell[MALADES + 1], cell[MALADES], (NB_MALADES - 1) * ROW);
  std::memset(cell[MALADES], 0, ROW);

  // deaths in the last illness cell, on the first uniform of each pair
  float *__restrict last = cell[MALADES + NB_MALADES - 1];
  float *__restrict dead = cell[DECEDES];
  const float *__restrict gravite = z.gravite;
  if (u) {
    for (int e = 0; e < NB_ELEMENTS; ++e) {
      const float d = round_people(gravite[e] * last[e], u[2 * e]);
      last[e] -= d;
      dead[e] += d;
    }
  } else {
    for (int e = 0; e < NB_ELEMENTS; ++e) {
      const float d = gravite[e] * last[e];
      last[e] -= d;
      dead[e] += d;
    }
  }

  // recovery, from the cell each bracket's duration ends in
  float *__restrict immune = cell[IMMUNISES];
  for (int k = 0; k < NB_TRANCHES; ++k) {
    float *__restrict healed = cell[MALADES + Zone::duree[k]];
    for (int e = k; e < NB_ELEMENTS; e += NB_TRANCHES) {
      immune[e] += healed[e];
      healed[e] = 0;
    }
  }

  // incubation register
  std::memcpy(cell[MALADES], cell[CONTAMINES + 4], ROW);
  std::memmove(cell[CONTAMINES + 1], cell[CONTAMINES], 4 * ROW);
  std::memset(cell[CONTAMINES], 0, ROW);
  std::memset(cell[CONTAMINES + 5], 0, ROW);

  contaminate(z, rate, u ? u + 1 : nullptr, 2);
}
