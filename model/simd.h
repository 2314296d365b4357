// Vector types for the model's inner loops and the per-machine builds of them.
#pragma once

#include <cstdint>

// The hot loops are built for AVX-512, for AVX2 and for any x86-64, and the
// best build is picked when the program loads: the binary runs everywhere.
#if defined(__x86_64__) && defined(__GNUC__)
#define MODEL_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define MODEL_CLONES
#endif

// Helpers are forced inline so that each build above compiles them for its
// own instruction set.
#define MODEL_INLINE __attribute__((always_inline)) inline

// The vector helpers are inlined into the builds above; no vector ever
// crosses a call boundary, so the ABI notes about wide vectors do not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

typedef float f32x16 __attribute__((vector_size(64)));
typedef int32_t i32x16 __attribute__((vector_size(64)));
typedef float f32x8 __attribute__((vector_size(32)));
typedef double f64x8 __attribute__((vector_size(64)));
typedef uint64_t u64x8 __attribute__((vector_size(64)));
