// Travel on whole rings at once.
//
// Stochastic: a source's transfers into its ring are one vector, one lane per
// place. Every transfer is a whole number, so while the travellers set aside
// are not used up, the running remainder of Zone::transit is exact, and the
// source stops early exactly when the sum of all its transfers reaches the
// amount set aside. That sum is checked once; the rare source that stops
// early (or any unusual amount) takes the draw-by-draw path. Either way the
// next source's draws start right after the ones this source used.
//
// Deterministic: no draws, so the 32 channels of a source run side by side,
// destination after destination, each lane with its own remainder.
#include "model/fast_travel.h"

#include <cstdint>
#include <cstring>

#include "model/kernels.h"

#if defined(__AVX512F__) && defined(__BMI2__)
#include <immintrin.h>
#define MODEL_SMALL_AMOUNTS 1
#endif

namespace MODEL_ISA {
namespace {

constexpr int CHANNELS = TRAVEL_CHANNELS;

// Amounts below this keep every sum of up to 15 transfers, each at most the
// whole amount plus one, under 2^24 where whole floats add exactly.
constexpr float EXACT_AMOUNT = 0x1p19f;

MODEL_INLINE float round_people(float v, float u) {
  const float n = __builtin_truncf(v);
  const float up = n + 1.0f;
  return (v - n) > u ? up : n;
}

MODEL_INLINE float sum16(const f32x16 &v) {
  f32x16 s = v + __builtin_shuffle(v, i32x16{8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7});
  s += __builtin_shuffle(s, i32x16{4, 5, 6, 7, 0, 1, 2, 3, 12, 13, 14, 15, 8, 9, 10, 11});
  s += __builtin_shuffle(s, i32x16{2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13});
  s += __builtin_shuffle(s, i32x16{1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14});
  return s[0];
}

// Zone::transit's distribute, draw by draw, for one channel of the source at
// place q; `u` holds its draws. Returns the number of draws used.
MODEL_INLINE int distribute_exactly(float *cells, const TravelRings &rings, int r, int q, int backward,
                                    float total, const float *u) {
  const TravelRings::Ring &ring = rings.ring[r];
  const int *dest = rings.dest[backward][r][q];
  float remaining = total, sent = 0;
  int used = 0;
  while (used < ring.size - 1) {
    const int d = dest[used];
    const float x = round_people(ring.share[d] * total, u[used]);
    ++used;
    remaining = remaining - x;
    if (remaining <= 0)
      break;
    cells[d] += x;
    sent = sent + x;
  }
  cells[q] = cells[q] - sent;
  return used;
}

// Sums of the transfers in the order destinations are served: lane j of the
// result is the sum of lanes 0..j of `v`.
MODEL_INLINE f32x16 running_sums(const f32x16 &x) {
  const f32x16 zero = {};
  f32x16 v = x;
  v += __builtin_shuffle(v, zero, i32x16{16, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
  v += __builtin_shuffle(v, zero, i32x16{16, 17, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
  v += __builtin_shuffle(v, zero, i32x16{16, 17, 18, 19, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  v += __builtin_shuffle(v, zero, i32x16{16, 17, 18, 19, 20, 21, 22, 23, 0, 1, 2, 3, 4, 5, 6, 7});
  return v;
}

#if MODEL_SMALL_AMOUNTS
// Amounts so small that every transfer is 0 or 1 person, on the source at
// place q of ring r. Then the source runs out at its ceil(t)-th 1, which the
// bit masks of AVX-512 and BMI2 find without a branch: sources that run out
// are frequent among small amounts, and a mispredicted branch costs more.
struct SmallAmounts {
  __m512 share;       // by rank
  __m512i rank;       // by place
  __mmask16 valid;    // ranks of the destinations
  __mmask16 served;   // places of the destinations
  __mmask16 self;     // place of the source
  int dests;
  float largest;

  SmallAmounts(const TravelRings &rings, int r, int q, int backward)
      : share((__m512)rings.ranked_share[backward][r][q]), rank((__m512i)rings.rank[backward][r][q]),
        valid(static_cast<__mmask16>((1u << (rings.ring[r].size - 1)) - 1)),
        served(_mm512_test_epi32_mask((__m512i)rings.served[r][q], (__m512i)rings.served[r][q])),
        self(static_cast<__mmask16>(1u << q)), dests(rings.ring[r].size - 1),
        largest(rings.largest_share[r][q]) {}

  // Distributes amount t of `cells` (0 < t, t * largest < 1); returns the
  // number of draws used from `u`.
  int distribute(float *cells, float t, const float *u) const {
    const __mmask16 ups = _mm512_mask_cmp_ps_mask(valid, _mm512_mul_ps(share, _mm512_set1_ps(t)),
                                                  _mm512_loadu_ps(u), _CMP_GT_OQ);
    const int need = static_cast<int>(__builtin_ceilf(t));
    const uint32_t last = need <= RING_PLACES ? _pdep_u32(1u << (need - 1), ups) : 0;
    const int stop = last ? __builtin_ctz(last) : dests;
    const uint32_t ones = _bzhi_u32(ups, static_cast<uint32_t>(stop));
    const f32x16 one_by_rank = (f32x16)_mm512_maskz_mov_ps(static_cast<__mmask16>(ones), _mm512_set1_ps(1.0f));
    const __m512 x = (__m512)__builtin_shuffle(one_by_rank, (i32x16)rank);
    const __mmask16 reached = _mm512_mask_cmplt_epi32_mask(served, rank, _mm512_set1_epi32(stop));
    __m512 now = _mm512_loadu_ps(cells);
    now = _mm512_mask_add_ps(now, reached, now, x);
    now = _mm512_mask_sub_ps(now, self, now, _mm512_set1_ps(static_cast<float>(__builtin_popcount(ones))));
    _mm512_storeu_ps(cells, now);
    return stop < dests ? stop + 1 : dests;
  }
};
#endif

// Distributes the travelling cells of the source at place q of ring r, with
// the fractions p[k] of each bracket; `skip_idle` leaves out the brackets
// whose fraction is 0 (local travel does, remote travel does not).
MODEL_INLINE void travel_from(TravelScratch &s, const TravelRings &rings, int r, int q, int backward,
                              const float *p, bool skip_idle, UniformStream &stream, int &pending) {
  const TravelRings::Ring &ring = rings.ring[r];
  const int dests = ring.size - 1;

  // A channel with nothing to send draws once (when it has destinations) and
  // changes nothing: only the others are visited.
  float total[TRAVEL_CHANNELS];
  uint32_t moving = 0, idle = 0;
  for (int k = 0; k < NB_TRANCHES; ++k) {
    if (skip_idle && p[k] == 0)
      continue;
    for (int c = 0; c < TRAVELLING_CELLS; ++c) {
      const int ch = TRAVELLING_CELLS * k + c;
      total[ch] = s.block[ch][r][q] * p[k];
      const uint32_t nothing = total[ch] == 0;
      idle |= nothing << ch;
      moving |= (nothing ^ 1) << ch;
    }
  }
  const int idle_draw = dests > 0 ? 1 : 0;

  const f32x16 zero = {};
  const f32x16 share = *reinterpret_cast<const f32x16 *>(ring.share);
  const i32x16 rank = rings.rank[backward][r][q];
  const i32x16 order = rings.order[backward][r][q];
  const i32x16 served = rings.served[r][q];
  const i32x16 self = rings.source[r][q];
  const float *u = stream.next(pending, TRAVEL_CHANNELS * RING_PLACES);
  int used = 0;
#if MODEL_SMALL_AMOUNTS
  const SmallAmounts small(rings, r, q, backward);
#endif
  while (moving) {
    const int ch = __builtin_ctz(moving);
    moving &= moving - 1;
    used += idle_draw * __builtin_popcount(idle & ((uint32_t{1} << ch) - 1));
    idle &= ~((uint32_t{1} << ch) - 1);
    float *cells = s.block[ch][r];
    const float t = total[ch];
    if (!(t > 0 && t < EXACT_AMOUNT)) {
      used += distribute_exactly(cells, rings, r, q, backward, t, u + used);
      continue;
    }
#if MODEL_SMALL_AMOUNTS
    if (t * small.largest < 1) {
      used += small.distribute(cells, t, u + used);
      continue;
    }
#endif
    f32x16 draws, now;
    std::memcpy(&draws, u + used, sizeof draws);
    std::memcpy(&now, cells, sizeof now);
    const f32x16 v = share * t;
    const f32x16 n = __builtin_convertvector(__builtin_convertvector(v, i32x16), f32x16);
    const f32x16 x = (v - n) > __builtin_shuffle(draws, rank) ? n + 1.0f : n;
    const f32x16 out = served ? x : zero;
    const float sent = sum16(out);
    if (sent < t) {
      now = served ? now + x : now;
      now = self ? now - sent : now;
      used += dests;
    } else {
      // The source runs out: only the destinations whose running sum stays
      // below t are served. One sum counts them (in units of 2^20) and
      // adds up what they get, both exactly.
      const f32x16 reached = __builtin_shuffle(running_sums(__builtin_shuffle(out, order)), rank);
      const float packed = sum16(served ? (reached < t ? x + 0x1p20f : zero) : zero);
      const int before = static_cast<int>(packed * 0x1p-20f);
      const float moved = packed - static_cast<float>(before) * 0x1p20f;
      now = served ? (reached < t ? now + x : now) : now;
      now = self ? now - moved : now;
      used += before + 1;
    }
    std::memcpy(cells, &now, sizeof now);
  }
  used += idle_draw * __builtin_popcount(idle);
  pending = used;
}

// Moves the capitals' values between their region rings and the ring of capitals.
MODEL_INLINE void copy_capitals(TravelScratch &s, const TravelRings &rings, bool to_capitals) {
  const TravelRings::Ring &caps = rings.ring[CAPITALS_RING];
  for (int q = 0; q < caps.size; ++q) {
    const int zone = caps.zone[q];
    for (int c = 0; c < CHANNELS; ++c) {
      float &in_region = s.block[c][rings.ring_of[zone]][rings.place_of[zone]];
      float &in_capitals = s.block[c][CAPITALS_RING][q];
      if (to_capitals)
        in_capitals = in_region;
      else
        in_region = in_capitals;
    }
  }
}

// The places of a pass around the ring of capitals, from Zone::hd on.
MODEL_INLINE int next_place(int q, int size, bool backward) {
  return backward ? (q + size - 1) % size : (q + 1) % size;
}

// Zone::transit's distribute for the 32 channels of row `from` at once.
// Local travel skips the channels whose fraction is 0; remote travel does not.
MODEL_INLINE void distribute_row(TravelScratch &s, const TravelRings &rings, int r, int q, int backward,
                                 const float *p, bool skip_idle) {
  const TravelRings::Ring &ring = rings.ring[r];
  float *from = s.row[ring.zone[q]];
  float total[CHANNELS], remaining[CHANNELS], sent[CHANNELS];
  int moving[CHANNELS], going[CHANNELS];
  for (int c = 0; c < CHANNELS; ++c) {
    total[c] = from[c] * p[c];
    remaining[c] = total[c];
    sent[c] = 0;
    moving[c] = !skip_idle | (p[c] != 0);
    going[c] = moving[c];
  }
  // Flags combine with & rather than &&: no branch, so the lanes vectorize.
  for (int j = 0; j + 1 < ring.size; ++j) {
    const int d = rings.dest[backward][r][q][j];
    const float share = ring.share[d];
    float *__restrict to = s.row[ring.zone[d]];
    for (int c = 0; c < CHANNELS; ++c) {
      const float x = share * total[c];
      remaining[c] = remaining[c] - x;
      going[c] = going[c] & !(remaining[c] <= 0);
      to[c] = going[c] ? to[c] + x : to[c];
      sent[c] = going[c] ? sent[c] + x : sent[c];
    }
  }
  for (int c = 0; c < CHANNELS; ++c)
    from[c] = moving[c] ? from[c] - sent[c] : from[c];
}

} // namespace

void travel_stochastic(ZoneArrays &z, const TravelRings &rings, bool backward, UniformStream &stream,
                       TravelScratch &s) {
  int pending = 0;
  for (int i = 0; i < NB_DEPTS; ++i)
    for (int c = 0; c < TRAVELLING_CELLS; ++c)
      for (int k = 0; k < NB_TRANCHES; ++k)
        s.block[TRAVELLING_CELLS * k + c][rings.ring_of[i]][rings.place_of[i]] =
            z.cell[c][NB_TRANCHES * i + k];

  for (int n = 0; n < NB_DEPTS; ++n) {
    const int i = backward ? NB_DEPTS - 1 - n : n;
    if (z.conf[i] == 0)
      travel_from(s, rings, rings.ring_of[i], rings.place_of[i], backward, Zone::pr_voy, true, stream,
                  pending);
  }

  copy_capitals(s, rings, true);
  const int size = rings.ring[CAPITALS_RING].size;
  int q = rings.head_place;
  do {
    travel_from(s, rings, CAPITALS_RING, q, backward, Zone::pr_voy + NB_TRANCHES, false, stream, pending);
    q = next_place(q, size, backward);
  } while (q != rings.head_place);
  stream.next(pending, 0);
  copy_capitals(s, rings, false);

  for (int i = 0; i < NB_DEPTS; ++i)
    for (int c = 0; c < TRAVELLING_CELLS; ++c)
      for (int k = 0; k < NB_TRANCHES; ++k)
        z.cell[c][NB_TRANCHES * i + k] =
            s.block[TRAVELLING_CELLS * k + c][rings.ring_of[i]][rings.place_of[i]];
}

void travel_deterministic(ZoneArrays &z, const TravelRings &rings, bool backward, TravelScratch &s) {
  for (int i = 0; i < NB_DEPTS; ++i)
    for (int c = 0; c < TRAVELLING_CELLS; ++c)
      std::memcpy(&s.row[i][NB_TRANCHES * c], &z.cell[c][NB_TRANCHES * i], NB_TRANCHES * sizeof(float));

  float local[CHANNELS], remote[CHANNELS];
  for (int c = 0; c < CHANNELS; ++c) {
    local[c] = Zone::pr_voy[c % NB_TRANCHES];
    remote[c] = Zone::pr_voy[NB_TRANCHES + c % NB_TRANCHES];
  }
  for (int n = 0; n < NB_DEPTS; ++n) {
    const int i = backward ? NB_DEPTS - 1 - n : n;
    if (z.conf[i] == 0)
      distribute_row(s, rings, rings.ring_of[i], rings.place_of[i], backward, local, true);
  }
  const int size = rings.ring[CAPITALS_RING].size;
  int q = rings.head_place;
  do {
    distribute_row(s, rings, CAPITALS_RING, q, backward, remote, false);
    q = next_place(q, size, backward);
  } while (q != rings.head_place);

  for (int i = 0; i < NB_DEPTS; ++i)
    for (int c = 0; c < TRAVELLING_CELLS; ++c)
      std::memcpy(&z.cell[c][NB_TRANCHES * i], &s.row[i][NB_TRANCHES * c], NB_TRANCHES * sizeof(float));
}

} // namespace MODEL_ISA
