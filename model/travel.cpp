// Daily travel: inside each region, then between regional capitals.
#include "model/zone.h"

unsigned char transit_sens = 0;

namespace {

// Spreads compartment c of bracket k of `s` over the ring that `next` follows,
// serving destinations until the travellers set aside run out.
template <typename Next, typename Share>
void distribute(Zone *s, int k, int c, float p, Next next, Share share) {
  float &from = cell_of(s->tranche[k], c);
  const float total = from * p;
  float remaining = total;
  float sent = 0;
  for (Zone *d = next(s); d != s; d = next(d)) {
    const float x = Zone::arrondi(share(d) * total);
    remaining = remaining - x;
    if (remaining <= 0)
      break;
    cell_of(d->tranche[k], c) += x;
    sent = sent + x;
  }
  from = from - sent;
}

} // namespace

void Zone::transit(Zone **&zones, int n) {
  const bool backward = transit_sens == 1;
  transit_sens = backward ? 0 : 1;
  auto reg_next = [backward](Zone *z) { return backward ? z->reg_suiv : z->reg_prec; };
  auto cap_next = [backward](Zone *z) { return backward ? z->cap_suiv : z->cap_prec; };
  auto reg_share = [](Zone *z) { return z->part_reg; };
  auto cap_share = [](Zone *z) { return z->part_cap; };

  // local travel
  for (int i = 0; i < n; ++i) {
    Zone *z = zones[backward ? n - 1 - i : i];
    const float share = local_travel_share(z->conf, z->compliance);
    if (share == 0)
      continue;
    for (int k = 0; k < 4; ++k) {
      const float p = share == 1.0f ? pr_voy[k] : pr_voy[k] * share;
      if (p == 0)
        continue;
      for (int c = 0; c < TRAVELLING_CELLS; ++c)
        distribute(z, k, c, p, reg_next, reg_share);
    }
  }

  // remote travel
  Zone *cap = hd;
  do {
    for (int k = 0; k < 4; ++k)
      for (int c = 0; c < TRAVELLING_CELLS; ++c)
        distribute(cap, k, c, pr_voy[4 + k], cap_next, cap_share);
    cap = cap_next(cap);
  } while (cap != hd);
}
