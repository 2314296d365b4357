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

#include <cmath>
#include <cstring>

namespace {

constexpr int CHANNELS = TRAVEL_CHANNELS;

// Amounts below this keep every sum of up to 15 transfers, each at most the
// whole amount plus one, under 2^24 where whole floats add exactly.
constexpr float EXACT_AMOUNT = 0x1p19f;

MODEL_INLINE float round_people(float v, float u) {
  const float n = std::trunc(v);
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

// Distributes the cell at place q of ring r over the ring, as Zone::transit's
// distribute does; `cells` holds the ring's values of one channel.
MODEL_INLINE void distribute(float *cells, const TravelRings &rings, int r, int q, int backward,
                             float p, UniformStream &stream) {
  const TravelRings::Ring &ring = rings.ring[r];
  const int dests = ring.size - 1;
  const float total = cells[q] * p;
  if (total == 0) {
    // The first transfer is 0 and uses the travellers up.
    stream.skip(dests > 0 ? 1 : 0);
    return;
  }
  const float *u = stream.peek(RING_PLACES);
  if (total > 0 && total < EXACT_AMOUNT) {
    f32x16 draws, share, now;
    std::memcpy(&draws, u, sizeof draws);
    std::memcpy(&share, ring.share, sizeof share);
    const f32x16 ranked = __builtin_shuffle(draws, rings.number[backward][r][q]);
    const f32x16 v = share * total;
    const f32x16 n = __builtin_convertvector(__builtin_convertvector(v, i32x16), f32x16);
    const f32x16 x = (v - n) > ranked ? n + 1.0f : n;
    const i32x16 served = rings.served[r][q];
    const float sent = sum16(served ? x : f32x16{});
    if (sent < total) {
      std::memcpy(&now, cells, sizeof now);
      now = served ? now + x : now;
      std::memcpy(cells, &now, sizeof now);
      cells[q] = cells[q] - sent;
      stream.skip(dests);
      return;
    }
  }
  const int *dest = rings.dest[backward][r][q];
  float remaining = total, sent = 0;
  int used = 0;
  while (used < dests) {
    const int d = dest[used];
    const float x = round_people(ring.share[d] * total, u[used]);
    ++used;
    remaining = remaining - x;
    if (remaining <= 0)
      break;
    cells[d] += x;
    sent = sent + x;
  }
  stream.skip(used);
  cells[q] = cells[q] - sent;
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

MODEL_CLONES void travel_stochastic(ZoneArrays &z, const TravelRings &rings, bool backward,
                                    UniformStream &stream, TravelScratch &s) {
  for (int i = 0; i < NB_DEPTS; ++i)
    for (int c = 0; c < TRAVELLING_CELLS; ++c)
      for (int k = 0; k < NB_TRANCHES; ++k)
        s.block[TRAVELLING_CELLS * k + c][rings.ring_of[i]][rings.place_of[i]] =
            z.cell[c][NB_TRANCHES * i + k];

  for (int n = 0; n < NB_DEPTS; ++n) {
    const int i = backward ? NB_DEPTS - 1 - n : n;
    if (z.conf[i] != 0)
      continue;
    for (int k = 0; k < NB_TRANCHES; ++k) {
      const float p = Zone::pr_voy[k];
      if (p == 0)
        continue;
      for (int c = 0; c < TRAVELLING_CELLS; ++c)
        distribute(s.block[TRAVELLING_CELLS * k + c][rings.ring_of[i]], rings, rings.ring_of[i],
                   rings.place_of[i], backward, p, stream);
    }
  }

  copy_capitals(s, rings, true);
  const int size = rings.ring[CAPITALS_RING].size;
  int q = rings.head_place;
  do {
    for (int k = 0; k < NB_TRANCHES; ++k)
      for (int c = 0; c < TRAVELLING_CELLS; ++c)
        distribute(s.block[TRAVELLING_CELLS * k + c][CAPITALS_RING], rings, CAPITALS_RING, q, backward,
                   Zone::pr_voy[NB_TRANCHES + k], stream);
    q = next_place(q, size, backward);
  } while (q != rings.head_place);
  copy_capitals(s, rings, false);

  for (int i = 0; i < NB_DEPTS; ++i)
    for (int c = 0; c < TRAVELLING_CELLS; ++c)
      for (int k = 0; k < NB_TRANCHES; ++k)
        z.cell[c][NB_TRANCHES * i + k] =
            s.block[TRAVELLING_CELLS * k + c][rings.ring_of[i]][rings.place_of[i]];
}

MODEL_CLONES void travel_deterministic(ZoneArrays &z, const TravelRings &rings, bool backward,
                                       TravelScratch &s) {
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
