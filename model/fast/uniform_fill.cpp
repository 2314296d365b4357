// Block generation of uniforms (one of the kernels): the sixteen lanes step
// together in two vectors, and each 8 x 8 tile of their outputs is
// transposed so that every lane writes its own contiguous stretch.
#include <cstring>

#include "model/fast/kernels.h"
#include "model/fast/simd.h"
#include "model/fast/uniform_stream.h"
#include "model/xorshift_jump.h"

namespace MODEL_ISA {
namespace {

constexpr int L = UniformStream::LANES;
constexpr int S = UniformStream::STEPS;
static_assert(L == 16, "the lanes step in two vectors of eight");
static_assert(S % 8 == 0, "a lane's stretch is whole 8 x 8 tiles");

MODEL_INLINE u64x8 load8(const uint64_t *p) {
  u64x8 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

MODEL_INLINE void store8(uint64_t *p, const u64x8 &v) { std::memcpy(p, &v, sizeof v); }

// Zone::uniform on eight outputs: the double nearest r * 2^-64, then the float.
MODEL_INLINE f32x8 uniforms(const u64x8 &r) {
#if defined(__AVX512DQ__)
  const f64x8 d = __builtin_convertvector(r, f64x8);
#else
  // Without AVX-512 there is no instruction for it: the double is built from
  // the two exact halves of r, so that the one rounding is in the addition.
  const u64x8 hi = (r >> 32) | 0x4530000000000000ULL;         // 2^84 + hi * 2^32
  const u64x8 lo = (r & 0xFFFFFFFFULL) | 0x4330000000000000ULL; // 2^52 + lo
  const f64x8 d = ((f64x8)hi - 0x1.00000001p84) + (f64x8)lo;
#endif
  return __builtin_convertvector(d * 0x1p-64, f32x8);
}

// Rows in, columns out: r[t][l] becomes r[l][t]. Written out so that the
// tile stays in registers.
MODEL_INLINE void transpose8(f32x8 r[8]) {
  constexpr i32x8 lo2 = {0, 8, 1, 9, 4, 12, 5, 13}, hi2 = {2, 10, 3, 11, 6, 14, 7, 15};
  constexpr i32x8 lo4 = {0, 1, 8, 9, 4, 5, 12, 13}, hi4 = {2, 3, 10, 11, 6, 7, 14, 15};
  constexpr i32x8 lo8 = {0, 1, 2, 3, 8, 9, 10, 11}, hi8 = {4, 5, 6, 7, 12, 13, 14, 15};
  const f32x8 a0 = __builtin_shuffle(r[0], r[1], lo2), a1 = __builtin_shuffle(r[0], r[1], hi2);
  const f32x8 a2 = __builtin_shuffle(r[2], r[3], lo2), a3 = __builtin_shuffle(r[2], r[3], hi2);
  const f32x8 a4 = __builtin_shuffle(r[4], r[5], lo2), a5 = __builtin_shuffle(r[4], r[5], hi2);
  const f32x8 a6 = __builtin_shuffle(r[6], r[7], lo2), a7 = __builtin_shuffle(r[6], r[7], hi2);
  const f32x8 b0 = __builtin_shuffle(a0, a2, lo4), b1 = __builtin_shuffle(a0, a2, hi4);
  const f32x8 b2 = __builtin_shuffle(a1, a3, lo4), b3 = __builtin_shuffle(a1, a3, hi4);
  const f32x8 b4 = __builtin_shuffle(a4, a6, lo4), b5 = __builtin_shuffle(a4, a6, hi4);
  const f32x8 b6 = __builtin_shuffle(a5, a7, lo4), b7 = __builtin_shuffle(a5, a7, hi4);
  r[0] = __builtin_shuffle(b0, b4, lo8);
  r[4] = __builtin_shuffle(b0, b4, hi8);
  r[1] = __builtin_shuffle(b1, b5, lo8);
  r[5] = __builtin_shuffle(b1, b5, hi8);
  r[2] = __builtin_shuffle(b2, b6, lo8);
  r[6] = __builtin_shuffle(b2, b6, hi8);
  r[3] = __builtin_shuffle(b3, b7, lo8);
  r[7] = __builtin_shuffle(b3, b7, hi8);
}

// The same jump for all lanes, as jump() does for one state.
MODEL_INLINE void jump_lanes(uint64_t (*lanes)[L], const uint64_t *bits) {
  for (int g = 0; g < 2; ++g) {
    u64x8 s0 = load8(lanes[0] + 8 * g), s1 = load8(lanes[1] + 8 * g);
    u64x8 a0 = {}, a1 = {};
    for (int i = 0; i < 128; ++i) {
      if ((bits[i >> 6] >> (i & 63)) & 1) {
        a0 ^= s0;
        a1 ^= s1;
      }
      xorshift_next(s0, s1);
    }
    store8(lanes[0] + 8 * g, a0);
    store8(lanes[1] + 8 * g, a1);
  }
}

} // namespace

void fill_uniforms(uint64_t (*lanes)[16], const uint64_t *jump, float *out) {
  if (jump)
    jump_lanes(lanes, jump);
  u64x8 s0[2] = {load8(lanes[0]), load8(lanes[0] + 8)};
  u64x8 s1[2] = {load8(lanes[1]), load8(lanes[1] + 8)};
  // Unrolled so that the tiles live in registers.
  for (int j = 0; j < S; j += 8) {
#pragma GCC unroll 2
    for (int g = 0; g < 2; ++g) {
      f32x8 tile[8];
#pragma GCC unroll 8
      for (int t = 0; t < 8; ++t)
        tile[t] = uniforms(xorshift_next(s0[g], s1[g]));
      transpose8(tile);
#pragma GCC unroll 8
      for (int l = 0; l < 8; ++l)
        std::memcpy(out + (8 * g + l) * S + j, &tile[l], sizeof tile[l]);
    }
  }
}

} // namespace MODEL_ISA
