// SplitMix64: each step adds the golden-ratio increment and mixes, so
// output n is the mix of seed + n increments, made without the steps before.
#include "model/seeds.h"

uint64_t splitmix64(uint64_t seed, uint64_t n) {
  uint64_t z = seed + n * 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

void member_start_state(uint64_t seed, uint64_t k, uint64_t state[2]) {
  state[0] = splitmix64(seed, 2 * k + 1);
  state[1] = splitmix64(seed, 2 * k + 2);
}
