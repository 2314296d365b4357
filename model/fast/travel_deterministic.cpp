// One deterministic travel pass (a kernel). There are no draws, so the 32
// channels of a source run side by side, destination after destination, each
// lane with its own remainder, in the order of Zone::transit.
#include <cstring>

#include "model/fast/travel_scratch.h"
#include "model/fast/kernels.h"

namespace MODEL_ISA {
namespace {

constexpr int CHANNELS = TRAVEL_CHANNELS;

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

void travel_deterministic(ZoneArrays &z, const TravelRings &rings, bool backward, TravelScratch &s) {
  for (int i = 0; i < NB_DEPTS; ++i)
    for (int c = 0; c < TRAVELLING_CELLS; ++c)
      std::memcpy(&s.row[i][NB_TRANCHES * c], &z.cell[c][NB_TRANCHES * i], NB_TRANCHES * sizeof(float));

  float local[CHANNELS], remote[CHANNELS];
  for (int c = 0; c < CHANNELS; ++c) {
    local[c] = z.settings.pr_voy[c % NB_TRANCHES];
    remote[c] = z.settings.pr_voy[NB_TRANCHES + c % NB_TRANCHES];
  }
  for (int n = 0; n < NB_DEPTS; ++n) {
    const int i = backward ? NB_DEPTS - 1 - n : n;
    const float share = local_travel_share(z.conf[i], z.compliance[i]);
    if (share == 1.0f) {
      distribute_row(s, rings, rings.ring_of[i], rings.place_of[i], backward, local, true);
    } else if (share != 0) {
      float some[CHANNELS];
      for (int c = 0; c < CHANNELS; ++c)
        some[c] = local[c] * share;
      distribute_row(s, rings, rings.ring_of[i], rings.place_of[i], backward, some, true);
    }
  }
  for (int n = 0; n < rings.ring[CAPITALS_RING].size; ++n)
    distribute_row(s, rings, CAPITALS_RING, rings.capital_pass[backward][n], backward, remote, false);

  for (int i = 0; i < NB_DEPTS; ++i)
    for (int c = 0; c < TRAVELLING_CELLS; ++c)
      std::memcpy(&z.cell[c][NB_TRANCHES * i], &s.row[i][NB_TRANCHES * c], NB_TRANCHES * sizeof(float));
}

} // namespace MODEL_ISA
