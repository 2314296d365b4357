// The day-boundary counts of all zones (a kernel). A count is a chain of
// truncated single-precision additions over the brackets and cells of one
// zone, so the vectors run across zones, sixteen at a time.
#include <climits>
#include <cstring>
#include <type_traits>

#if defined(__AVX__)
#include <immintrin.h>
#endif

#include "model/fast/kernels.h"
#include "model/fast/simd.h"
#include "model/fast/zone_arrays.h"

namespace MODEL_ISA {
namespace {

constexpr int GROUP = 16; // zones per vector
constexpr int GROUPS = NB_DEPTS / GROUP;
static_assert(NB_DEPTS % GROUP == 0, "zones come in vectors of sixteen");
typedef f32x16 ByBracket[NB_CELLS][NB_TRANCHES][GROUPS];

// trunc_to_int on sixteen counts.
MODEL_INLINE i32x16 truncate_counts(const f32x16 &v) {
  return saturating_trunc<i32x16>(v, [](const f32x16 &x) { return __builtin_convertvector(x, i32x16); });
}

// One addition of a count chain, for sixteen zones.
MODEL_INLINE void add(i32x16 &count, const f32x16 &v) {
  count = truncate_counts(__builtin_convertvector(count, f32x16) + v);
}

// The same when the sums are known to stay inside the int range: the count
// is then kept as the float of its value, which every truncated sum is
// exactly, so that the conversions to int and back become one truncation.
MODEL_INLINE void add(f32x16 &count, const f32x16 &v) {
  const f32x16 sum = count + v;
#if defined(__AVX512F__)
  count = (f32x16)_mm512_mask_roundscale_ps((__m512)sum, 0xFFFF, (__m512)sum, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
#elif defined(__AVX__)
  __m256 half[2];
  std::memcpy(half, &sum, sizeof half);
  for (__m256 &h : half)
    h = _mm256_round_ps(h, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
  std::memcpy(&count, half, sizeof count);
#else
  count = __builtin_convertvector(__builtin_convertvector(sum, i32x16), f32x16);
#endif
}

// The 64 elements of one cell for zones 16 g .. 16 g + 15, split by bracket:
// out[k] holds bracket k of the sixteen zones. `largest` keeps the largest
// bit pattern of the magnitudes seen (NaN above infinity above any number).
MODEL_INLINE void split_brackets(const float *cell, f32x16 out[NB_TRANCHES], i32x16 &largest) {
  const f32x16 *p = reinterpret_cast<const f32x16 *>(cell);
  const f32x16 a0 = p[0], a1 = p[1], a2 = p[2], a3 = p[3];
  const i32x16 m0 = (i32x16)a0 & 0x7FFFFFFF, m1 = (i32x16)a1 & 0x7FFFFFFF;
  const i32x16 m2 = (i32x16)a2 & 0x7FFFFFFF, m3 = (i32x16)a3 & 0x7FFFFFFF;
  const i32x16 m01 = m0 > m1 ? m0 : m1, m23 = m2 > m3 ? m2 : m3;
  const i32x16 m = m01 > m23 ? m01 : m23;
  largest = m > largest ? m : largest;
#if defined(__AVX512F__)
  constexpr i32x16 k01 = {0, 4, 8, 12, 16, 20, 24, 28, 1, 5, 9, 13, 17, 21, 25, 29};
  constexpr i32x16 k23 = {2, 6, 10, 14, 18, 22, 26, 30, 3, 7, 11, 15, 19, 23, 27, 31};
  constexpr i32x16 lo = {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23};
  constexpr i32x16 hi = {8, 9, 10, 11, 12, 13, 14, 15, 24, 25, 26, 27, 28, 29, 30, 31};
  const f32x16 t0 = __builtin_shuffle(a0, a1, k01), t1 = __builtin_shuffle(a0, a1, k23);
  const f32x16 t2 = __builtin_shuffle(a2, a3, k01), t3 = __builtin_shuffle(a2, a3, k23);
  out[0] = __builtin_shuffle(t0, t2, lo);
  out[1] = __builtin_shuffle(t0, t2, hi);
  out[2] = __builtin_shuffle(t1, t3, lo);
  out[3] = __builtin_shuffle(t1, t3, hi);
#else
  // The same in 8-lane pieces, two zones each, which the compiler shuffles
  // well without AVX-512.
  f32x8 a[8];
  std::memcpy(a, p, sizeof a);
  constexpr i32x8 k01 = {0, 4, 8, 12, 1, 5, 9, 13}, k23 = {2, 6, 10, 14, 3, 7, 11, 15};
  constexpr i32x8 lo = {0, 1, 2, 3, 8, 9, 10, 11}, hi = {4, 5, 6, 7, 12, 13, 14, 15};
  f32x8 by_bracket[NB_TRANCHES][2];
  for (int h = 0; h < 2; ++h) {
    const f32x8 *q = a + 4 * h;
    const f32x8 t0 = __builtin_shuffle(q[0], q[1], k01), t1 = __builtin_shuffle(q[0], q[1], k23);
    const f32x8 t2 = __builtin_shuffle(q[2], q[3], k01), t3 = __builtin_shuffle(q[2], q[3], k23);
    by_bracket[0][h] = __builtin_shuffle(t0, t2, lo);
    by_bracket[1][h] = __builtin_shuffle(t0, t2, hi);
    by_bracket[2][h] = __builtin_shuffle(t1, t3, lo);
    by_bracket[3][h] = __builtin_shuffle(t1, t3, hi);
  }
  std::memcpy(out, by_bracket, sizeof by_bracket);
#endif
}

// count[g] += cells first..last-1 (times `scale`) of bracket k, one addition
// at a time, for every group. The groups advance together: each addition
// waits for the previous one of its chain, and independent chains side by
// side hide that wait.
template <typename Count>
MODEL_INLINE void add_cells(Count (&count)[GROUPS], const ByBracket &v, int k, int first, int last,
                            const f32x16 *scale) {
  for (int c = first; c < last; ++c)
#pragma GCC unroll 6
    for (int g = 0; g < GROUPS; ++g)
      add(count[g], scale ? v[c][k][g] * *scale : v[c][k][g]);
}

// One count of every zone, bracket after bracket; cells from `scaled_from`
// on count tx_patients_cont of their people.
template <bool Saturate>
MODEL_INLINE void count_one(ZoneArrays &z, const ByBracket &v, int series, int first, int last,
                            int scaled_from = NB_CELLS) {
  const f32x16 tx = f32x16{} + z.settings.tx_patients_cont;
  const int plain_end = scaled_from < last ? scaled_from : last;
  typename std::conditional<Saturate, i32x16, f32x16>::type count[GROUPS] = {};
  for (int k = 0; k < NB_TRANCHES; ++k) {
    add_cells(count, v, k, first, plain_end, nullptr);
    add_cells(count, v, k, plain_end, last, &tx);
  }
  for (int g = 0; g < GROUPS; ++g) {
    const i32x16 whole = __builtin_convertvector(count[g], i32x16);
    std::memcpy(z.count[series] + GROUP * g, &whole, sizeof whole);
  }
}

template <bool Saturate> MODEL_INLINE void count_all(ZoneArrays &z, const ByBracket &v) {
  for (int s = 0; s < NB_SERIES; ++s)
    count_one<Saturate>(z, v, s, SERIES_COUNTS[s].first, SERIES_COUNTS[s].last, SERIES_COUNTS[s].scaled_from);
}

} // namespace

static_assert(sizeof(ByBracket) == sizeof ZoneArrays::by_bracket, "one vector per 16 zones");

void count_zones(ZoneArrays &z) {
  ByBracket &v = *reinterpret_cast<ByBracket *>(z.by_bracket);
  i32x16 largest = {};
  for (int c = 0; c < NB_CELLS; ++c)
    for (int g = 0; g < GROUPS; ++g) {
      f32x16 split[NB_TRANCHES];
      split_brackets(z.cell[c] + NB_TRANCHES * GROUP * g, split, largest);
      for (int k = 0; k < NB_TRANCHES; ++k)
        v[c][k][g] = split[k];
    }
  // With every cell a number below 2^24 in size and a contagious share of
  // at most 1, no count of 96 cells can reach 2^31: no saturation needed.
  int most = 0;
  for (int i = 0; i < GROUP; ++i)
    most = largest[i] > most ? largest[i] : most;
  if (most < 0x4B800000 && __builtin_fabsf(z.settings.tx_patients_cont) <= 1)
    count_all<false>(z, v);
  else
    count_all<true>(z, v);
}

} // namespace MODEL_ISA
