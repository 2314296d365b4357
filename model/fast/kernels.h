// The model's inner loops: the hourly steps, the day-boundary counts, travel
// and the making of uniforms. Their files are compiled three times, for any
// x86-64, for AVX2 and for AVX-512, each build in its own namespace; the best
// build this processor runs is picked at the first use. The binary runs on
// any x86-64 (elsewhere only the first build exists).
#pragma once

#include <cstdint>

struct ZoneArrays;
struct TravelRings;
struct TravelScratch;
class UniformStream;

struct Kernels {
  /// One hour of contamination of every element; `u` holds the hour's
  /// uniforms, one per element, or is null in deterministic mode.
  void (*contaminate_hour)(ZoneArrays &z, const float *rate, const float *u);
  /// The day step and the first hour's contamination of every element; `u`
  /// holds two uniforms per element (death, then contamination), or is null.
  void (*day_step)(ZoneArrays &z, const float *rate, const float *u);
  /// The six day-boundary counts of every zone.
  void (*count_zones)(ZoneArrays &z);
  /// One travel pass, drawing from `stream`.
  void (*travel_stochastic)(ZoneArrays &z, const TravelRings &rings, bool backward,
                            UniformStream &stream, TravelScratch &s);
  /// One travel pass without draws.
  void (*travel_deterministic)(ZoneArrays &z, const TravelRings &rings, bool backward, TravelScratch &s);
  /// A block of UniformStream::BLOCK uniforms: lane l's stretch lands at
  /// out + l * STEPS. With `jump` (a jump polynomial's bits), the lane states
  /// are jumped first and kept.
  void (*fill_uniforms)(uint64_t (*lanes)[16], const uint64_t *jump, float *out);
  const char *name;
};

/// The build in use.
const Kernels &kernels();

/// Uses the build called `name` ("generic", "avx2", "avx512") from now on;
/// false, changing nothing, when there is none or the processor lacks it.
/// Not while runs are going on.
bool select_kernels(const char *name);

// Each build's functions, declared in its namespace.
#define MODEL_KERNEL_FUNCTIONS                                                                          \
  void contaminate_hour(ZoneArrays &z, const float *rate, const float *u);                              \
  void day_step(ZoneArrays &z, const float *rate, const float *u);                                      \
  void count_zones(ZoneArrays &z);                                                                      \
  void travel_stochastic(ZoneArrays &z, const TravelRings &rings, bool backward, UniformStream &stream, \
                         TravelScratch &s);                                                             \
  void travel_deterministic(ZoneArrays &z, const TravelRings &rings, bool backward, TravelScratch &s);  \
  void fill_uniforms(uint64_t (*lanes)[16], const uint64_t *jump, float *out);

namespace isa_generic {
MODEL_KERNEL_FUNCTIONS
}
namespace isa_avx2 {
MODEL_KERNEL_FUNCTIONS
}
namespace isa_avx512 {
MODEL_KERNEL_FUNCTIONS
}
