// Vector types for the model's inner loops (see kernels.h).
#pragma once

#include <cstdint>

// Helpers are forced inline into the loops that use them.
#define MODEL_INLINE __attribute__((always_inline)) inline

// Vectors never cross a call between files compiled for different
// instruction sets, so the notes about their ABI do not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

typedef float f32x16 __attribute__((vector_size(64)));
typedef int32_t i32x16 __attribute__((vector_size(64)));
typedef float f32x8 __attribute__((vector_size(32)));
typedef int32_t i32x8 __attribute__((vector_size(32)));
typedef double f64x8 __attribute__((vector_size(64)));
typedef uint64_t u64x8 __attribute__((vector_size(64)));

// truncf. Plain SSE2 has no rounding instruction, and the library call
// keeps loops from vectorizing; below 2^23 in size a float goes through an
// int and back exactly (keeping its sign, for -0), above it is whole.
MODEL_INLINE float truncate(float v) {
#if defined(__SSE4_1__)
  return __builtin_truncf(v);
#else
  const float whole = static_cast<float>(static_cast<int>(v < 0x1p23f && v > -0x1p23f ? v : 0.0f));
  return v < 0x1p23f && v > -0x1p23f ? __builtin_copysignf(whole, v) : v;
#endif
}
