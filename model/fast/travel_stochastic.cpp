// One stochastic travel pass (a kernel), on whole rings at once.
//
// A source's transfers of one channel into its ring are one vector, a lane
// per place. Every transfer is a whole number, so while the travellers set
// aside are not used up, the running remainder of Zone::transit is exact:
// the source runs out exactly when the sum of its transfers reaches the
// amount set aside. The pass bets that it does not, which lets the next
// channel's draws be read at once, and settles the rare source that does
// with running sums. Amounts too large for exact sums (or not positive) go
// draw by draw.
#include <cstdint>
#include <cstring>

#include "model/fast/travel_scratch.h"
#include "model/fast/kernels.h"

#if defined(__AVX2__)
#include <immintrin.h>
#endif

#if defined(__AVX512F__) && defined(__BMI2__)
#define MODEL_SMALL_AMOUNTS 1
#endif

namespace MODEL_ISA {
namespace {

// Plain SSE2 and other processors' short vectors lack the permutations the
// ring vectors need: without AVX2, usual amounts go by rank instead.
#if defined(__AVX2__)
constexpr bool VECTOR_RINGS = true;
#else
constexpr bool VECTOR_RINGS = false;
#endif

// Amounts below this keep every sum of up to 15 transfers, each at most the
// whole amount plus one, under 2^24 where whole floats add exactly.
constexpr float EXACT_AMOUNT = 0x1p19f;

const f32x16 ZERO = {};

MODEL_INLINE float sum16(const f32x16 &v) {
  f32x16 s = v + __builtin_shuffle(v, i32x16{8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7});
  s += __builtin_shuffle(s, i32x16{4, 5, 6, 7, 0, 1, 2, 3, 12, 13, 14, 15, 8, 9, 10, 11});
  s += __builtin_shuffle(s, i32x16{2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13});
  s += __builtin_shuffle(s, i32x16{1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14});
  return s[0];
}

// Lane i of the result is the sum of lanes 0..i of `x` (inclusive), or of
// lanes 0..i-1 with `exclusive`.
template <typename V> MODEL_INLINE V running_sums(const V &x, bool exclusive) {
  const V zero = {};
  constexpr i32x16 by1 = {16, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  V v = exclusive ? __builtin_shuffle(x, zero, by1) : x;
  v += __builtin_shuffle(v, zero, by1);
  v += __builtin_shuffle(v, zero, i32x16{16, 17, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
  v += __builtin_shuffle(v, zero, i32x16{16, 17, 18, 19, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  v += __builtin_shuffle(v, zero, i32x16{16, 17, 18, 19, 20, 21, 22, 23, 0, 1, 2, 3, 4, 5, 6, 7});
  return v;
}

// Lane i of the result is lane idx[i] of v. AVX-512 does it in one
// instruction; elsewhere it takes the two halves apart, as the compiler
// would otherwise move the lanes one by one.
MODEL_INLINE f32x16 permute(const f32x16 &v, const i32x16 &idx) {
#if defined(__AVX512F__)
  return __builtin_shuffle(v, idx);
#else
  f32x8 half[2], out[2];
  i32x8 at[2];
  std::memcpy(half, &v, sizeof half);
  std::memcpy(at, &idx, sizeof at);
  for (int h = 0; h < 2; ++h) {
    const i32x8 lane = at[h] & 7;
    out[h] = at[h] > 7 ? __builtin_shuffle(half[1], lane) : __builtin_shuffle(half[0], lane);
  }
  f32x16 r;
  std::memcpy(&r, out, sizeof r);
  return r;
#endif
}

// t in every lane. Without AVX-512 the compiler would build the wide vector
// through memory, a lane at a time; from an 8-lane one it does not.
MODEL_INLINE f32x16 splat(float t) {
#if defined(__AVX512F__)
  return f32x16{} + t;
#else
  const f32x8 half[2] = {f32x8{} + t, f32x8{} + t};
  f32x16 all;
  std::memcpy(&all, half, sizeof all);
  return all;
#endif
}

// Comparisons, -1 in the lanes where they hold, else 0 (by halves without
// AVX-512, for the same reason as splat).
#if defined(__AVX512F__)
MODEL_INLINE i32x16 less(const f32x16 &a, const f32x16 &b) { return a < b; }
MODEL_INLINE i32x16 equal(const f32x16 &a, const f32x16 &b) { return a == b; }
#else
template <typename Compare> MODEL_INLINE i32x16 by_halves(const f32x16 &a, const f32x16 &b, Compare compare) {
  f32x8 ha[2], hb[2];
  std::memcpy(ha, &a, sizeof ha);
  std::memcpy(hb, &b, sizeof hb);
  const i32x8 r[2] = {compare(ha[0], hb[0]), compare(ha[1], hb[1])};
  i32x16 all;
  std::memcpy(&all, r, sizeof all);
  return all;
}
MODEL_INLINE i32x16 less(const f32x16 &a, const f32x16 &b) {
  return by_halves(a, b, [](const f32x8 &x, const f32x8 &y) { return x < y; });
}
MODEL_INLINE i32x16 equal(const f32x16 &a, const f32x16 &b) {
  return by_halves(a, b, [](const f32x8 &x, const f32x8 &y) { return x == y; });
}
#endif

// Lanes of a (0 or -1 each) as bits.
MODEL_INLINE uint32_t lane_bits(const i32x16 &a) {
#if defined(__AVX512F__)
  return _mm512_test_epi32_mask((__m512i)a, (__m512i)a);
#elif defined(__AVX2__)
  __m128 quarter[4];
  std::memcpy(quarter, &a, sizeof quarter);
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i)
    bits |= static_cast<uint32_t>(_mm_movemask_ps(quarter[i])) << (4 * i);
  return bits;
#else
  uint32_t bits = 0;
  for (int i = 0; i < 16; ++i)
    bits |= static_cast<uint32_t>(a[i] & 1) << i;
  return bits;
#endif
}

// a where mask (0 or -1 per lane) is set, else b. Written with bit
// operations: a select on a mask held in a variable would otherwise be made
// lane by lane without AVX-512.
MODEL_INLINE f32x16 select(const i32x16 &mask, const f32x16 &a, const f32x16 &b) {
  return (f32x16)(((i32x16)a & mask) | ((i32x16)b & ~mask));
}
MODEL_INLINE i32x16 select(const i32x16 &mask, const i32x16 &a, const i32x16 &b) {
  return (a & mask) | (b & ~mask);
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
    const float x = stochastic_round(ring.share[d] * total, u[used]);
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

// What every source of a pass shares: its fractions by channel (8 k + cell,
// in two halves) and the channels that travel at all.
struct Pass {
  f32x16 p[2];
  i32x16 travels[2];

  Pass(const float *fraction, bool skip_idle) {
    for (int ch = 0; ch < TRAVEL_CHANNELS; ++ch) {
      const float f = fraction[ch / TRAVELLING_CELLS];
      p[ch / 16][ch % 16] = f;
      travels[ch / 16][ch % 16] = skip_idle && f == 0 ? 0 : -1;
    }
  }
};

// One source, at place q of ring r.
class Source {
public:
  Source(TravelScratch &s, const TravelRings &rings, int r, int q, int backward)
      : s_(s), rings_(rings), r_(r), q_(q), backward_(backward), dests_(rings.ring[r].size - 1),
        share_(*reinterpret_cast<const f32x16 *>(rings.ring[r].share)), rank_(rings.rank[backward][r][q]),
        order_(rings.order[backward][r][q]), served_(rings.served[r][q]), self_(rings.source[r][q]) {}

  // Sends this source's travellers of every channel; draws from `u`, and
  // returns how many it used.
  int travel(const Pass &pass, const float *u) {
    prepare(pass);
    int shift = 0; // draws not used by channels that ran out
    for (uint32_t live = live_; live; live &= live - 1) {
      const int ch = __builtin_ctz(live);
      const uint32_t bit = uint32_t{1} << ch;
      float *cells = s_.block[ch][r_];
      const float *draws = u + first_[ch] - shift;
#if MODEL_SMALL_AMOUNTS
      if (small_ & bit) {
        shift += dests_ - small(cells, amount_[ch], draws);
        continue;
      }
#endif
      if (unusual_ & bit)
        shift += dests_ - distribute_exactly(cells, rings_, r_, q_, backward_, amount_[ch], draws);
      else if (VECTOR_RINGS)
        shift += dests_ - usual(cells, amount_[ch], draws);
      else
        shift += dests_ - usual_by_rank(cells, amount_[ch], draws);
    }
    return draws_ - shift;
  }

private:
  // Amounts, the draw where each channel starts if none runs out, and the
  // channels to visit: a channel with nothing to send draws once (when its
  // source has destinations) and changes nothing.
  void prepare(const Pass &pass) {
    alignas(64) float own[TRAVEL_CHANNELS];
    for (int ch = 0; ch < TRAVEL_CHANNELS; ++ch)
      own[ch] = s_.block[ch][r_][q_];
    const i32x16 idle_draw = i32x16{} + (dests_ > 0 ? 1 : 0), all_draws = i32x16{} + dests_;
    live_ = small_ = unusual_ = 0;
    draws_ = 0;
    for (int h = 0; h < 2; ++h) {
      const f32x16 t = *reinterpret_cast<const f32x16 *>(own + 16 * h) * pass.p[h];
      const i32x16 nothing = equal(t, ZERO);
      const i32x16 moves = pass.travels[h] & ~nothing;
      const i32x16 count = pass.travels[h] & select(nothing, idle_draw, all_draws);
      const i32x16 first = running_sums(count, true) + draws_;
      draws_ = first[15] + count[15];
      std::memcpy(amount_ + 16 * h, &t, sizeof t);
      std::memcpy(first_ + 16 * h, &first, sizeof first);
      const i32x16 usual = less(ZERO, t) & less(t, splat(EXACT_AMOUNT));
      live_ |= lane_bits(moves) << (16 * h);
      unusual_ |= lane_bits(moves & ~usual) << (16 * h);
#if MODEL_SMALL_AMOUNTS
      const f32x16 largest = f32x16{} + rings_.largest_share[r_][q_];
      small_ |= lane_bits(moves & usual & (t * largest < 1)) << (16 * h);
#endif
    }
  }

  // Amount t in (0, EXACT_AMOUNT) of the channel whose ring values are
  // `cells`; returns the number of draws used.
  int usual(float *cells, float t, const float *u) const {
    f32x16 draws, now;
    std::memcpy(&draws, u, sizeof draws);
    std::memcpy(&now, cells, sizeof now);
    const f32x16 v = share_ * splat(t);
    const f32x16 n = __builtin_convertvector(__builtin_convertvector(v, i32x16), f32x16);
    const f32x16 x = select(less(permute(draws, rank_), v - n), n + 1.0f, n);
    const f32x16 out = select(served_, x, ZERO);
    const float sent = sum16(out);
    int used = dests_;
    if (sent < t) {
      now = select(served_, now + x, now);
      now = select(self_, now - splat(sent), now);
    } else {
      // Only the destinations whose running sum stays below t are served.
      // One sum counts them (in units of 2^20) and adds up what they get,
      // both exactly.
      const f32x16 reached = permute(running_sums(permute(out, order_), false), rank_);
      const i32x16 below = served_ & less(reached, splat(t));
      const float packed = sum16(select(below, x + 0x1p20f, ZERO));
      const int before = static_cast<int>(packed * 0x1p-20f);
      const float moved = packed - static_cast<float>(before) * 0x1p20f;
      now = select(below, now + x, now);
      now = select(self_, now - splat(moved), now);
      used = before + 1;
    }
    std::memcpy(cells, &now, sizeof now);
    return used;
  }

  // The same as `usual` with plain loops over the ranks, which the compiler
  // vectorizes: every transfer at once, then the sum that says whether the
  // source runs out; only then the transfers are settled one by one.
  int usual_by_rank(float *cells, float t, const float *u) const {
    const int *dest = rings_.dest[backward_][r_][q_];
    const f32x16 &share = rings_.ranked_share[backward_][r_][q_];
    float x[RING_PLACES], sums[RING_PLACES];
    for (int j = 0; j < RING_PLACES; ++j) {
      x[j] = stochastic_round(share[j] * t, u[j]);
      sums[j] = x[j];
    }
    // Whole numbers below 2^24: exact in any order.
    for (int width = RING_PLACES / 2; width > 0; width /= 2)
      for (int j = 0; j < width; ++j)
        sums[j] = sums[j] + sums[j + width];
    const float all = sums[0];
    if (all < t) {
      for (int j = 0; j < dests_; ++j)
        cells[dest[j]] += x[j];
      cells[q_] = cells[q_] - all;
      return dests_;
    }
    float remaining = t, sent = 0;
    int used = 0;
    while (used < dests_) {
      const float xj = x[used];
      const int d = dest[used++];
      remaining = remaining - xj;
      if (remaining <= 0)
        break;
      cells[d] += xj;
      sent = sent + xj;
    }
    cells[q_] = cells[q_] - sent;
    return used;
  }

#if MODEL_SMALL_AMOUNTS
  // An amount so small that every transfer is 0 or 1 person: the source runs
  // out at its ceil(t)-th 1, which the bit masks find at once. The bet on
  // the source not running out is settled from a mask, early, which keeps
  // the price of losing it low: such sources run out often.
  int small(float *cells, float t, const float *u) const {
    const __mmask16 valid = static_cast<__mmask16>((1u << dests_) - 1);
    const __mmask16 served = lane_bits(served_), self = lane_bits(self_);
    const __mmask16 ups = _mm512_mask_cmp_ps_mask(
        valid, (__m512)(rings_.ranked_share[backward_][r_][q_] * t), _mm512_loadu_ps(u), _CMP_GT_OQ);
    const int need = static_cast<int>(__builtin_ceilf(t));
    const uint32_t last = need <= RING_PLACES ? _pdep_u32(1u << (need - 1), ups) : 0;
    // Ranks before `stop` are served; those of `ones` get one person each.
    uint32_t ones = ups;
    int stop = dests_, used = dests_;
    if (__builtin_expect(last != 0, 0)) {
      stop = __builtin_ctz(last);
      ones = _bzhi_u32(ups, static_cast<uint32_t>(stop));
      used = stop + 1;
    }
    const f32x16 one_by_rank = (f32x16)_mm512_maskz_mov_ps(static_cast<__mmask16>(ones), _mm512_set1_ps(1));
    const __m512 x = (__m512)__builtin_shuffle(one_by_rank, rank_);
    const __mmask16 reached = _mm512_mask_cmplt_epi32_mask(served, (__m512i)rank_, _mm512_set1_epi32(stop));
    __m512 now = _mm512_loadu_ps(cells);
    now = _mm512_mask_add_ps(now, reached, now, x);
    now = _mm512_mask_sub_ps(now, self, now, _mm512_set1_ps(static_cast<float>(__builtin_popcount(ones))));
    _mm512_storeu_ps(cells, now);
    return used;
  }
#endif

  TravelScratch &s_;
  const TravelRings &rings_;
  const int r_, q_, backward_, dests_;
  const f32x16 share_;                  // by place
  const i32x16 rank_, order_;           // place to rank, rank to place
  const i32x16 served_, self_;          // destinations, source
  alignas(64) float amount_[TRAVEL_CHANNELS];
  alignas(64) int first_[TRAVEL_CHANNELS];
  uint32_t live_ = 0, small_ = 0, unusual_ = 0;
  int draws_ = 0;
};

// Moves the capitals' values between their region rings and the ring of capitals.
MODEL_INLINE void copy_capitals(TravelScratch &s, const TravelRings &rings, bool to_capitals) {
  const TravelRings::Ring &caps = rings.ring[CAPITALS_RING];
  for (int q = 0; q < caps.size; ++q) {
    const int zone = caps.zone[q];
    for (int c = 0; c < TRAVEL_CHANNELS; ++c) {
      float &in_region = s.block[c][rings.ring_of[zone]][rings.place_of[zone]];
      float &in_capitals = s.block[c][CAPITALS_RING][q];
      if (to_capitals)
        in_capitals = in_region;
      else
        in_region = in_capitals;
    }
  }
}

// The travelling cells of the zones into the region rings' lanes.
MODEL_INLINE void to_rings(const ZoneArrays &z, const TravelRings &rings, TravelScratch &s) {
#if defined(__AVX512F__)
  for (int r = 0; r < NB_REGIONS; ++r) {
    const __mmask16 members = static_cast<__mmask16>((1u << rings.ring[r].size) - 1);
    const __m512i element = _mm512_load_si512(rings.element[r]);
    for (int k = 0; k < NB_TRANCHES; ++k)
      for (int c = 0; c < TRAVELLING_CELLS; ++c)
        _mm512_store_ps(s.block[TRAVELLING_CELLS * k + c][r],
                        _mm512_mask_i32gather_ps(_mm512_setzero_ps(), members,
                                                 _mm512_add_epi32(element, _mm512_set1_epi32(k)), z.cell[c], 4));
  }
#else
  for (int i = 0; i < NB_DEPTS; ++i)
    for (int c = 0; c < TRAVELLING_CELLS; ++c)
      for (int k = 0; k < NB_TRANCHES; ++k)
        s.block[TRAVELLING_CELLS * k + c][rings.ring_of[i]][rings.place_of[i]] =
            z.cell[c][NB_TRANCHES * i + k];
#endif
}

// And back.
MODEL_INLINE void from_rings(ZoneArrays &z, const TravelRings &rings, const TravelScratch &s) {
#if defined(__AVX512F__)
  // Sixteen zones at a time: one gather per bracket, then the brackets are
  // interleaved again, element 4 zone + k.
  constexpr i32x16 lo = {0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23};
  constexpr i32x16 hi = lo + 8;
  constexpr i32x16 first = {0, 1, 16, 17, 2, 3, 18, 19, 4, 5, 20, 21, 6, 7, 22, 23};
  constexpr i32x16 second = first + 8;
  for (int g = 0; g < NB_DEPTS; g += 16) {
    const __m512i slot = _mm512_load_si512(rings.slot + g);
    for (int c = 0; c < TRAVELLING_CELLS; ++c) {
      f32x16 b[NB_TRANCHES];
      for (int k = 0; k < NB_TRANCHES; ++k)
        b[k] = (f32x16)_mm512_mask_i32gather_ps(_mm512_setzero_ps(), 0xFFFF, slot,
                                                s.block[TRAVELLING_CELLS * k + c][0], 4);
      const f32x16 lo01 = __builtin_shuffle(b[0], b[1], lo), hi01 = __builtin_shuffle(b[0], b[1], hi);
      const f32x16 lo23 = __builtin_shuffle(b[2], b[3], lo), hi23 = __builtin_shuffle(b[2], b[3], hi);
      f32x16 *out = reinterpret_cast<f32x16 *>(z.cell[c] + NB_TRANCHES * g);
      out[0] = __builtin_shuffle(lo01, lo23, first);
      out[1] = __builtin_shuffle(lo01, lo23, second);
      out[2] = __builtin_shuffle(hi01, hi23, first);
      out[3] = __builtin_shuffle(hi01, hi23, second);
    }
  }
#else
  for (int i = 0; i < NB_DEPTS; ++i)
    for (int c = 0; c < TRAVELLING_CELLS; ++c)
      for (int k = 0; k < NB_TRANCHES; ++k)
        z.cell[c][NB_TRANCHES * i + k] =
            s.block[TRAVELLING_CELLS * k + c][rings.ring_of[i]][rings.place_of[i]];
#endif
}

} // namespace

void travel_stochastic(ZoneArrays &z, const TravelRings &rings, bool backward, UniformStream &stream,
                       TravelScratch &s) {
  to_rings(z, rings, s);

  // A source uses at most 15 draws per channel.
  constexpr int MOST = TRAVEL_CHANNELS * RING_PLACES;
  static_assert(MOST <= UniformStream::MAX_PEEK, "a source's draws are read at once");
  int used = 0;
  const Pass local(z.settings.pr_voy, true), remote(z.settings.pr_voy + NB_TRANCHES, false);
  for (int n = 0; n < NB_DEPTS; ++n) {
    const int i = backward ? NB_DEPTS - 1 - n : n;
    const float share = local_travel_share(z.conf[i], z.compliance[i]);
    if (share == 0)
      continue;
    Source source(s, rings, rings.ring_of[i], rings.place_of[i], backward);
    if (share == 1.0f) {
      used = source.travel(local, stream.next(used, MOST));
    } else {
      float some[NB_TRANCHES];
      for (int k = 0; k < NB_TRANCHES; ++k)
        some[k] = z.settings.pr_voy[k] * share;
      used = source.travel(Pass(some, true), stream.next(used, MOST));
    }
  }
  copy_capitals(s, rings, true);
  for (int n = 0; n < rings.ring[CAPITALS_RING].size; ++n)
    used = Source(s, rings, CAPITALS_RING, rings.capital_pass[backward][n], backward)
               .travel(remote, stream.next(used, MOST));
  stream.next(used, 0);
  copy_capitals(s, rings, false);
  from_rings(z, rings, s);
}

} // namespace MODEL_ISA
