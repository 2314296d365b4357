// The daily travel step on the zones' arrays (Zone::transit for whole runs):
// its working copies. The passes themselves are kernels (kernels.h).
#pragma once

#include "model/fast/travel_rings.h"
#include "model/fast/uniform_stream.h"
#include "model/fast/zone_arrays.h"

/// A travelling cell of one bracket: its travel is independent of the 31
/// others except for the order of the draws, bracket by bracket, cell by cell.
constexpr int TRAVEL_CHANNELS = NB_TRANCHES * TRAVELLING_CELLS;
// A source's channels are two vectors of sixteen and the bits of one 32-bit mask.
static_assert(TRAVEL_CHANNELS == 32, "travel channels are two vectors of sixteen");

/// Working copies of the travelling cells, in the layout each mode's pass wants.
struct TravelScratch {
  /// Stochastic: channel 8 k + cell, then ring and place.
  alignas(64) float block[TRAVEL_CHANNELS][NB_RINGS][RING_PLACES];
  /// Deterministic: zone, then channel 4 cell + k.
  alignas(64) float row[NB_DEPTS][TRAVEL_CHANNELS];
};
