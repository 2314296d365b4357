// Where a run's random numbers start when the user gives a seed: the
// SplitMix64 sequence of the seed hands out generator states, two outputs
// per ensemble member.
#pragma once

#include <cstdint>

/// Output `n` (1, 2, ...) of the SplitMix64 sequence seeded with `seed`.
uint64_t splitmix64(uint64_t seed, uint64_t n);

/// The generator state member `k` (0-based) of an ensemble seeded with
/// `seed` starts from: outputs 2k + 1 and 2k + 2.
void member_start_state(uint64_t seed, uint64_t k, uint64_t state[2]);
