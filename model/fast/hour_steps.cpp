// The hourly contamination and the day step of all zones at once (kernels).
// Each loop runs over the 384 elements with no dependence between them, so
// it vectorizes; each element sees the operations of Zone::iteration in order.
#include <cstring>

#include "model/fast/kernels.h"
#include "model/fast/simd.h"
#include "model/fast/zone_arrays.h"

namespace MODEL_ISA {
namespace {

// Contamination of every element, one uniform each from `u`.
MODEL_INLINE void contaminate(ZoneArrays &z, const float *__restrict rate, const float *__restrict u) {
  float *__restrict sains = z.cell[SAINS];
  float *__restrict fresh = z.cell[CONTAMINES];
  if (u) {
    for (int e = 0; e < NB_ELEMENTS; ++e) {
      const float c = stochastic_round(rate[e] * sains[e], u[e]);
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

// The day step's draws come in pairs, death then contamination, element by
// element: split into two rows so that the loops read them in order.
MODEL_INLINE void split_pairs(const float *u, float *deaths, float *fresh) {
  constexpr i32x16 even = {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30};
  constexpr i32x16 odd = even + 1;
  for (int e = 0; e < NB_ELEMENTS; e += 16) {
    f32x16 a, b;
    std::memcpy(&a, u + 2 * e, sizeof a);
    std::memcpy(&b, u + 2 * e + 16, sizeof b);
    const f32x16 first = __builtin_shuffle(a, b, even), second = __builtin_shuffle(a, b, odd);
    std::memcpy(deaths + e, &first, sizeof first);
    std::memcpy(fresh + e, &second, sizeof second);
  }
}

} // namespace

void contaminate_hour(ZoneArrays &z, const float *rate, const float *u) {
  contaminate(z, rate, u);
}

void day_step(ZoneArrays &z, const float *rate, const float *u) {
  float(*cell)[NB_ELEMENTS] = z.cell;
  constexpr size_t ROW = sizeof cell[0];

  // illness register
  std::memmove(cell[MALADES + 1], cell[MALADES], (NB_MALADES - 1) * ROW);
  std::memset(cell[MALADES], 0, ROW);

  alignas(64) float deaths[NB_ELEMENTS], fresh[NB_ELEMENTS];
  if (u)
    split_pairs(u, deaths, fresh);

  // deaths in the last illness cell
  float *__restrict last = cell[MALADES + NB_MALADES - 1];
  float *__restrict dead = cell[DECEDES];
  const float *__restrict gravite = z.gravite;
  if (u) {
    for (int e = 0; e < NB_ELEMENTS; ++e) {
      const float d = stochastic_round(gravite[e] * last[e], deaths[e]);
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
    float *__restrict healed = cell[MALADES + z.settings.duree[k]];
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

  contaminate(z, rate, u ? fresh : nullptr);
}

} // namespace MODEL_ISA
