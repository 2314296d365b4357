// The generator's characteristic polynomial, found from its own output bits,
// and powers of x modulo it.
#include "model/xorshift_jump.h"

namespace {

// Polynomials over GF(2) of degree < 320, bit i = coefficient of x^i.
constexpr int WORDS = 5;
struct Poly {
  uint64_t w[WORDS] = {};
  bool bit(int i) const { return (w[i >> 6] >> (i & 63)) & 1; }
  void flip(int i) { w[i >> 6] ^= uint64_t{1} << (i & 63); }
};

// a ^= b · x^shift, keeping the terms below x^320.
void add_shifted(Poly &a, const Poly &b, int shift) {
  for (int i = 0; i + shift < WORDS * 64; ++i)
    if (b.bit(i))
      a.flip(i + shift);
}

// The state transition is linear over GF(2) and of dimension 128, so the bit
// sequence of any state bit obeys its characteristic polynomial; Berlekamp-Massey
// recovers it from 256 terms. Returns the coefficients below x^128 (x^128 is implied).
JumpPolynomial characteristic_polynomial() {
  constexpr int TERMS = 256;
  bool s[TERMS];
  uint64_t s0 = 1, s1 = 0x9E3779B97F4A7C15ULL;
  for (int n = 0; n < TERMS; ++n) {
    s[n] = s0 & 1;
    xorshift_next(s0, s1);
  }
  Poly c, b;
  c.flip(0);
  b.flip(0);
  int length = 0, gap = 1;
  for (int n = 0; n < TERMS; ++n) {
    bool d = s[n];
    for (int i = 1; i <= length; ++i)
      d ^= c.bit(i) && s[n - i];
    if (!d) {
      ++gap;
    } else if (2 * length <= n) {
      const Poly t = c;
      add_shifted(c, b, gap);
      length = n + 1 - length;
      b = t;
      gap = 1;
    } else {
      add_shifted(c, b, gap);
      ++gap;
    }
  }
  // The connection polynomial c has degree 128 for this full-period
  // generator; the characteristic polynomial is its reciprocal.
  JumpPolynomial p{};
  for (int i = 0; i < 128; ++i)
    if (c.bit(128 - i))
      p.bits[i >> 6] |= uint64_t{1} << (i & 63);
  return p;
}

// a · x modulo the characteristic polynomial.
void times_x(JumpPolynomial &a, const JumpPolynomial &low) {
  const bool carry = a.bits[1] >> 63;
  a.bits[1] = (a.bits[1] << 1) | (a.bits[0] >> 63);
  a.bits[0] <<= 1;
  if (carry) {
    a.bits[0] ^= low.bits[0];
    a.bits[1] ^= low.bits[1];
  }
}

JumpPolynomial times(const JumpPolynomial &a, const JumpPolynomial &b, const JumpPolynomial &low) {
  JumpPolynomial r{};
  for (int i = 127; i >= 0; --i) {
    times_x(r, low);
    if (b.coefficient(i)) {
      r.bits[0] ^= a.bits[0];
      r.bits[1] ^= a.bits[1];
    }
  }
  return r;
}

} // namespace

JumpPolynomial jump_polynomial(uint64_t n) {
  static const JumpPolynomial low = characteristic_polynomial();
  JumpPolynomial r{{1, 0}};
  for (int i = 63; i >= 0; --i) {
    r = times(r, r, low);
    if ((n >> i) & 1)
      times_x(r, low);
  }
  return r;
}

void jump(uint64_t &s0, uint64_t &s1, const JumpPolynomial &p) {
  uint64_t a0 = 0, a1 = 0;
  for (int i = 0; i < 128; ++i) {
    if (p.coefficient(i)) {
      a0 ^= s0;
      a1 ^= s1;
    }
    xorshift_next(s0, s1);
  }
  s0 = a0;
  s1 = a1;
}
