// Jump-ahead for the model's xorshift128+ generator: advancing a state by n
// outputs costs 128 steps, whatever n. This lets several lanes produce
// contiguous stretches of the one sequence side by side.
#pragma once

#include <cstdint>

/// One step of the generator on the state (s0, s1), or on vectors of
/// states side by side; returns the output. Static: each build of the inner
/// loops compiles its own copy.
template <typename U> static inline U xorshift_next(U &s0, U &s1) {
  U a = s0;
  const U b = s1;
  s0 = b;
  a ^= a << 23;
  s1 = a ^ b ^ (a >> 17) ^ (b >> 26);
  return s1 + b;
}

/// x^n modulo the characteristic polynomial of the generator's state
/// transition: bit i of the 128 is the coefficient of x^i.
struct JumpPolynomial {
  uint64_t bits[2];
  bool coefficient(int i) const { return (bits[i >> 6] >> (i & 63)) & 1; }
};

/// The polynomial that advances a state by n outputs.
JumpPolynomial jump_polynomial(uint64_t n);

/// Advances the state (s0, s1) as `p` says.
void jump(uint64_t &s0, uint64_t &s1, const JumpPolynomial &p);
