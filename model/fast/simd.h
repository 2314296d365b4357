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
