// Block generation of uniforms: the sixteen lanes step together in two
// vectors, and each 8 x 8 tile of their outputs is transposed so that every
// lane writes its own contiguous stretch.
#include "model/uniform_stream.h"

#include <cstring>

#include "model/simd.h"
#include "model/xorshift_jump.h"

namespace {

constexpr int L = UniformStream::LANES;
constexpr int S = UniformStream::STEPS;

MODEL_INLINE u64x8 load8(const uint64_t *p) {
  u64x8 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

MODEL_INLINE void store8(uint64_t *p, const u64x8 &v) { std::memcpy(p, &v, sizeof v); }

MODEL_INLINE u64x8 next8(u64x8 &s0, u64x8 &s1) {
  u64x8 a = s0;
  const u64x8 b = s1;
  s0 = b;
  a ^= a << 23;
  s1 = a ^ b ^ (a >> 17) ^ (b >> 26);
  return s1 + b;
}

// The double nearest r, built from the two exact halves of r so that the one
// rounding is in the final addition (there is no AVX2 instruction for it).
MODEL_INLINE f64x8 to_double_by_halves(const u64x8 &r) {
  const u64x8 hi = (r >> 32) | 0x4530000000000000ULL;         // 2^84 + hi * 2^32
  const u64x8 lo = (r & 0xFFFFFFFFULL) | 0x4330000000000000ULL; // 2^52 + lo
  return ((f64x8)hi - 0x1.00000001p84) + (f64x8)lo;
}

// Zone::uniform on eight outputs: the double nearest r * 2^-64, then the float.
template <bool NativeConvert> MODEL_INLINE f32x8 uniforms(const u64x8 &r) {
  f64x8 d;
  if constexpr (NativeConvert)
    d = __builtin_convertvector(r, f64x8);
  else
    d = to_double_by_halves(r);
  return __builtin_convertvector(d * 0x1p-64, f32x8);
}

// Rows in, columns out: r[t][l] becomes r[l][t]. Written out so that the
// tile stays in registers.
MODEL_INLINE void transpose8(f32x8 r[8]) {
  typedef int32_t i32x8 __attribute__((vector_size(32)));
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

// Lane l's S uniforms go to out[l * S ...]; the lane states are not kept.
template <bool NativeConvert> MODEL_INLINE void fill(const uint64_t lanes[2][L], float *out) {
  u64x8 s0[2] = {load8(lanes[0]), load8(lanes[0] + 8)};
  u64x8 s1[2] = {load8(lanes[1]), load8(lanes[1] + 8)};
  // Unrolled so that the tiles live in registers.
  for (int j = 0; j < S; j += 8) {
#pragma GCC unroll 2
    for (int g = 0; g < 2; ++g) {
      f32x8 tile[8];
#pragma GCC unroll 8
      for (int t = 0; t < 8; ++t)
        tile[t] = uniforms<NativeConvert>(next8(s0[g], s1[g]));
      transpose8(tile);
#pragma GCC unroll 8
      for (int l = 0; l < 8; ++l)
        std::memcpy(out + (8 * g + l) * S + j, &tile[l], sizeof tile[l]);
    }
  }
}

// The same jump for all lanes, as jump() does for one.
MODEL_INLINE void jump_lanes(uint64_t lanes[2][L], const JumpPolynomial &p) {
  for (int g = 0; g < 2; ++g) {
    u64x8 s0 = load8(lanes[0] + 8 * g), s1 = load8(lanes[1] + 8 * g);
    u64x8 a0 = {}, a1 = {};
    for (int i = 0; i < 128; ++i) {
      if (p.coefficient(i)) {
        a0 ^= s0;
        a1 ^= s1;
      }
      next8(s0, s1);
    }
    store8(lanes[0] + 8 * g, a0);
    store8(lanes[1] + 8 * g, a1);
  }
}

__attribute__((target("arch=x86-64-v4"))) void next_block_avx512(uint64_t lanes[2][L], float *out,
                                                                   bool jump_first) {
  static const JumpPolynomial block = jump_polynomial(UniformStream::BLOCK);
  if (jump_first)
    jump_lanes(lanes, block);
  fill<true>(lanes, out);
}

MODEL_CLONES void next_block_any(uint64_t lanes[2][L], float *out, bool jump_first) {
  static const JumpPolynomial block = jump_polynomial(UniformStream::BLOCK);
  if (jump_first)
    jump_lanes(lanes, block);
  fill<false>(lanes, out);
}

} // namespace

void UniformStream::start(const uint64_t state[2]) {
  static const JumpPolynomial stretch = jump_polynomial(STEPS);
  start_state_[0] = state[0];
  start_state_[1] = state[1];
  uint64_t s0 = state[0], s1 = state[1];
  for (int l = 0; l < LANES; ++l) {
    lanes_[0][l] = s0;
    lanes_[1][l] = s1;
    jump(s0, s1, stretch);
  }
  cursor_ = end_ = MAX_PEEK;
  filled_ = false;
}

void UniformStream::refill() {
  const int tail = end_ - cursor_;
  std::memmove(buf_ + MAX_PEEK - tail, buf_ + cursor_, tail * sizeof(float));
  cursor_ = MAX_PEEK - tail;
  std::memcpy(prev_lanes_, lanes_, sizeof lanes_);
  static const bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
                             __builtin_cpu_supports("avx512vl");
  if (avx512)
    next_block_avx512(lanes_, buf_ + MAX_PEEK, filled_);
  else
    next_block_any(lanes_, buf_ + MAX_PEEK, filled_);
  filled_ = true;
  end_ = MAX_PEEK + BLOCK;
}

void UniformStream::state(uint64_t out[2]) const {
  int offset = cursor_ - MAX_PEEK;
  const uint64_t(*lanes)[LANES] = lanes_;
  if (!filled_) {
    out[0] = start_state_[0];
    out[1] = start_state_[1];
    return;
  }
  if (offset < 0) {
    offset += BLOCK;
    lanes = prev_lanes_;
  }
  // The end of a block is the end of its last lane's stretch.
  const int lane = offset < BLOCK ? offset / STEPS : LANES - 1;
  uint64_t s0 = lanes[0][lane], s1 = lanes[1][lane];
  for (int i = offset - lane * STEPS; i > 0; --i)
    xorshift_next(s0, s1);
  out[0] = s0;
  out[1] = s1;
}
