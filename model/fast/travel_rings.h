// The region rings and the ring of capitals as the fast travel step sees
// them: each ring's members at places 0..size-1 in the order of their
// reg_prec (cap_prec) links, so that a pass reaches a source's destinations
// by counting places forward (reg_prec) or backward (reg_suiv).
#pragma once

#include "model/fast/simd.h"
#include "model/territory.h"

class Zone;

constexpr int RING_PLACES = 16;          ///< most members a ring may have
constexpr int CAPITALS_RING = NB_REGIONS; ///< index of the ring of capitals
constexpr int NB_RINGS = NB_REGIONS + 1;
// A ring is one vector, a lane per place.
static_assert(RING_PLACES == 16, "a ring is one vector of sixteen lanes");

struct TravelRings {
  struct Ring {
    int size;
    int zone[RING_PLACES];                 ///< zone index at each place
    alignas(64) float share[RING_PLACES];  ///< part_reg (part_cap), 0 past the end
  };
  Ring ring[NB_RINGS];
  int ring_of[NB_DEPTS];  ///< each zone's region ring
  int place_of[NB_DEPTS]; ///< each zone's place in it
  /// 16 ring_of + place_of of each zone: its lane among the region rings.
  alignas(64) int32_t slot[NB_DEPTS];
  /// 4 × the zone index at each place of each region ring (0 past the end).
  alignas(64) int32_t element[NB_REGIONS][RING_PLACES];
  /// The capitals' places in the order of a remote pass, from the ring's entry.
  int capital_pass[2][RING_PLACES];

  /// dest[backward][ring][place][j]: the place of the j-th destination served
  /// from the source at `place`.
  int dest[2][NB_RINGS][RING_PLACES][RING_PLACES];
  /// For the vector pass, by source place, lanes being places:
  /// rank[backward][ring][place]: the rank j of each destination (0 for the
  /// source itself and past the end); served: -1 at the destinations, 0
  /// elsewhere; source: -1 at the source's own place, 0 elsewhere.
  alignas(64) i32x16 rank[2][NB_RINGS][RING_PLACES];
  alignas(64) i32x16 served[NB_RINGS][RING_PLACES];
  alignas(64) i32x16 source[NB_RINGS][RING_PLACES];
  /// order[backward][ring][place]: the place of each rank, the source's own
  /// place past the last destination.
  alignas(64) i32x16 order[2][NB_RINGS][RING_PLACES];
  /// The destinations' shares by rank (0 past the last), and the largest.
  alignas(64) f32x16 ranked_share[2][NB_RINGS][RING_PLACES];
  float largest_share[NB_RINGS][RING_PLACES];

  /// Reads the zones' links, the capitals' ring entered at `hd`; false when
  /// they are not rings of at most RING_PLACES members with shares in
  /// [0, 1], which the fast step needs.
  bool build(const Zone *const *zones, const Zone *hd);
};
