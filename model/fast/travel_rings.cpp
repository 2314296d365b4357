// Ring places from the zones' links, checked against what travel follows.
#include "model/fast/travel_rings.h"

#include "model/zone.h"

namespace {

// Follows `prev` from `first` around its ring; false unless it closes within
// RING_PLACES members and `next` runs the same ring the other way.
template <typename Prev, typename Next>
bool read_ring(const Zone *const *zones, const Zone *first, Prev prev, Next next, TravelRings::Ring &ring) {
  ring.size = 0;
  const Zone *z = first;
  do {
    // The size limit also stops a chain that falls into a loop without `first`, such as a, b, c,
    // b, which would otherwise go round for ever.
    if (!z || ring.size == RING_PLACES)
      return false;
    int index = 0;
    // Zones are matched by address, so a link to a zone outside `zones` is refused.
    while (index < NB_DEPTS && zones[index] != z)
      ++index;
    if (index == NB_DEPTS)
      return false;
    ring.zone[ring.size++] = index;
    z = prev(z);
  } while (z != first);
  for (int p = 0; p < ring.size; ++p) {
    const Zone *member = zones[ring.zone[p]];
    if (next(prev(member)) != member)
      return false;
  }
  return true;
}

// Both comparisons are false for NaN, so it is refused too.
bool valid_share(float s) { return s >= 0 && s <= 1; }

} // namespace

bool TravelRings::build(const Zone *const *zones, const Zone *hd) {
  // -1 marks a zone not yet in a ring. Each ring is read from its lowest-numbered zone, which
  // takes place 0.
  for (int i = 0; i < NB_DEPTS; ++i)
    ring_of[i] = -1;
  int rings = 0;
  for (int i = 0; i < NB_DEPTS; ++i) {
    if (ring_of[i] >= 0)
      continue;
    if (rings == NB_REGIONS)
      return false;
    Ring &r = ring[rings];
    auto prev = [](const Zone *z) { return z->reg_prec; };
    auto next = [](const Zone *z) { return z->reg_suiv; };
    if (!read_ring(zones, zones[i], prev, next, r))
      return false;
    for (int p = 0; p < r.size; ++p) {
      // This catches a zone listed twice in `zones`: the search finds its first index, which
      // already has a ring.
      if (ring_of[r.zone[p]] >= 0)
        return false;
      ring_of[r.zone[p]] = rings;
      place_of[r.zone[p]] = p;
      r.share[p] = zones[r.zone[p]]->part_reg;
    }
    ++rings;
  }
  // Regions without a ring get size 0, so the loops below treat all their places as padding.
  for (; rings < NB_REGIONS; ++rings)
    ring[rings].size = 0;
  for (int r = 0; r < NB_REGIONS; ++r)
    for (int p = 0; p < RING_PLACES; ++p)
      element[r][p] = p < ring[r].size ? NB_TRANCHES * ring[r].zone[p] : 0;
  for (int i = 0; i < NB_DEPTS; ++i)
    slot[i] = RING_PLACES * ring_of[i] + place_of[i];

  Ring &caps = ring[CAPITALS_RING];
  auto prev = [](const Zone *z) { return z->cap_prec; };
  auto next = [](const Zone *z) { return z->cap_suiv; };
  if (!hd || !read_ring(zones, hd, prev, next, caps))
    return false;
  // hd is at place 0; a forward pass follows cap_prec, place by place.
  for (int p = 0; p < caps.size; ++p) {
    caps.share[p] = zones[caps.zone[p]]->part_cap;
    capital_pass[0][p] = p;
    // Backward also starts at place 0, then runs down: five capitals give 0, 4, 3, 2, 1.
    capital_pass[1][p] = (caps.size - p) % caps.size;
  }

  for (int r = 0; r < NB_RINGS; ++r) {
    Ring &ri = ring[r];
    for (int p = 0; p < RING_PLACES; ++p) {
      if (p >= ri.size)
        ri.share[p] = 0;
      else if (!valid_share(ri.share[p]))
        return false;
    }
    const int m = ri.size;
    for (int q = 0; q < m; ++q) {
      for (int backward = 0; backward < 2; ++backward) {
        i32x16 ranks = {}, places = {};
        f32x16 shares = {};
        float largest = 0;
        // Ranks with no destination point back at the source and keep a share of 0.
        for (int j = 0; j < RING_PLACES; ++j)
          places[j] = q;
        for (int j = 0; j + 1 < m; ++j) {
          // Destinations start at the source's neighbour and go once round, without the source.
          // With m = 5 and q = 1, forward gives 2, 3, 4, 0 and backward 0, 4, 3, 2. Adding m keeps
          // the dividend positive.
          const int p = backward ? (q - 1 - j + m) % m : (q + 1 + j) % m;
          dest[backward][r][q][j] = p;
          ranks[p] = j;
          places[j] = p;
          shares[j] = ri.share[p];
          largest = ri.share[p] > largest ? ri.share[p] : largest;
        }
        // `rank` is the inverse of `order`. The source and the padding keep rank 0, like the first
        // destination, so a rank alone does not tell whether a place is served; the `served` mask
        // does.
        rank[backward][r][q] = ranks;
        order[backward][r][q] = places;
        ranked_share[backward][r][q] = shares;
        // Both directions reach the same destinations, so the second store repeats the first
        // value.
        largest_share[r][q] = largest;
      }
      // A lane is -1, all bits set, where the mask holds and 0 elsewhere; padding places are 0 in
      // both masks.
      i32x16 others = {}, self = {};
      for (int p = 0; p < m; ++p)
        others[p] = p == q ? 0 : -1;
      self[q] = -1;
      served[r][q] = others;
      source[r][q] = self;
    }
  }
  return true;
}
