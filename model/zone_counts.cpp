// The day boundary of all zones: Zone::stats, with the counts vectorized
// across zones. A count is a chain of truncated single-precision additions
// over the brackets and cells of one zone, so the vectors run across zones.
#include <climits>
#include <cstring>

#include "model/simd.h"
#include "model/zone_arrays.h"

namespace {

constexpr int GROUP = 16; // zones per vector

// trunc_to_int on sixteen counts. Every select tests a comparison in place:
// a mask kept in a variable would be built lane by lane.
MODEL_INLINE i32x16 truncate_counts(const f32x16 &v) {
  const f32x16 zero = {};
  const f32x16 below = v < 2147483648.0f ? v : zero;
  const f32x16 inside = below > -2147483649.0f ? below : zero;
  const i32x16 none = {};
  i32x16 r = __builtin_convertvector(inside, i32x16);
  r = v >= 2147483648.0f ? none + INT_MAX : r;
  return v <= -2147483649.0f ? none + INT_MIN : r;
}

// One addition of a count chain, for sixteen zones.
MODEL_INLINE void add(i32x16 &count, const f32x16 &v) {
  count = truncate_counts(__builtin_convertvector(count, f32x16) + v);
}

// The 64 elements of one cell for zones 16 g .. 16 g + 15, split by bracket:
// out[k] holds bracket k of the sixteen zones.
MODEL_INLINE void split_brackets(const float *cell, f32x16 out[NB_TRANCHES]) {
  f32x16 a[4];
  std::memcpy(a, cell, sizeof a);
  constexpr i32x16 k01 = {0, 4, 8, 12, 16, 20, 24, 28, 1, 5, 9, 13, 17, 21, 25, 29};
  constexpr i32x16 k23 = {2, 6, 10, 14, 18, 22, 26, 30, 3, 7, 11, 15, 19, 23, 27, 31};
  constexpr i32x16 lo = {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23};
  constexpr i32x16 hi = {8, 9, 10, 11, 12, 13, 14, 15, 24, 25, 26, 27, 28, 29, 30, 31};
  const f32x16 t0 = __builtin_shuffle(a[0], a[1], k01), t1 = __builtin_shuffle(a[0], a[1], k23);
  const f32x16 t2 = __builtin_shuffle(a[2], a[3], k01), t3 = __builtin_shuffle(a[2], a[3], k23);
  out[0] = __builtin_shuffle(t0, t2, lo);
  out[1] = __builtin_shuffle(t0, t2, hi);
  out[2] = __builtin_shuffle(t1, t3, lo);
  out[3] = __builtin_shuffle(t1, t3, hi);
}

MODEL_CLONES void count_all(ZoneArrays &z) {
  const f32x16 tx = f32x16{} + Zone::tx_patients_cont;
  for (int g = 0; g < NB_DEPTS / GROUP; ++g) {
    f32x16 v[NB_CELLS][NB_TRANCHES];
    for (int c = 0; c < NB_CELLS; ++c)
      split_brackets(z.cell[c] + NB_TRANCHES * GROUP * g, v[c]);
    i32x16 n[NB_SERIES] = {};
    for (int k = 0; k < NB_TRANCHES; ++k) {
      add(n[0], v[SAINS][k]);
      add(n[1], v[IMMUNISES][k]);
      add(n[4], v[DECEDES][k]);
      for (int c = CONTAMINES; c < MALADES + 3; ++c)
        add(n[2], v[c][k]);
      for (int c = MALADES + 3; c < MALADES + NB_MALADES; ++c)
        add(n[2], v[c][k] * tx);
      for (int c = MALADES; c < MALADES + NB_MALADES; ++c)
        add(n[3], v[c][k]);
      for (int c = MALADES + 10; c < MALADES + NB_MALADES; ++c)
        add(n[5], v[c][k]);
    }
    for (int s = 0; s < NB_SERIES; ++s)
      std::memcpy(&z.count[s][GROUP * g], &n[s], sizeof n[s]);
  }
}

} // namespace

bool day_boundary(ZoneArrays &z, Zone *const *zones, int d) {
  if (Zone::type_conf != 0)
    for (int i = 0; i < NB_DEPTS; ++i) {
      const int start = z.debut_conf[i], end = z.debut_conf[i] + z.duree_conf[i];
      if (start <= d && d < end && z.conf[i] == 0)
        z.conf[i] = Zone::type_conf;
      else if (d >= end && z.conf[i] == Zone::type_conf)
        z.conf[i] = 0;
    }
  count_all(z);
  bool done = true;
  for (int i = 0; i < NB_DEPTS; ++i) {
    if (d >= 1 && d <= SERIES_DAYS)
      for (int s = 0; s < NB_SERIES; ++s)
        zones[i]->series[s][d - 1] = z.count[s][i];
    const int contagious = z.count[2][i], ill = z.count[3][i];
    z.contagion[i] = static_cast<float>(static_cast<double>(static_cast<float>(contagious)) * 0.75 /
                                        static_cast<double>(static_cast<float>(z.population[i])));
    done = done && static_cast<long long>(contagious) + ill == 0;
  }
  z.nb_jours = d;
  z.update_infection();
  return done;
}
