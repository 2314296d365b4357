// Picks the build of the inner loops for this processor.
#include "model/fast/kernels.h"

#include <cstring>

namespace {

// The entries fill Kernels by position and must follow the order of its members. contaminate_hour
// and day_step have the same signature, so swapping them would still compile.
#define MODEL_KERNEL_TABLE(isa, label)                                                                 \
  Kernels{isa::contaminate_hour, isa::day_step,          isa::count_zones, isa::travel_stochastic,    \
          isa::travel_deterministic, isa::fill_uniforms, label}

const Kernels generic_build = MODEL_KERNEL_TABLE(isa_generic, "generic");
#if defined(MODEL_X86_BUILDS)
const Kernels avx2_build = MODEL_KERNEL_TABLE(isa_avx2, "avx2");
const Kernels avx512_build = MODEL_KERNEL_TABLE(isa_avx512, "avx512");
#endif

// The builds this processor runs, best first.
int supported(const Kernels *out[3]) {
  int n = 0;
#if defined(MODEL_X86_BUILDS)
  // Needed before the processor is queried if this runs from a static initialiser, ahead of the
  // runtime's own set-up.
  __builtin_cpu_init();
  if (__builtin_cpu_supports("x86-64-v4"))
    out[n++] = &avx512_build;
  if (__builtin_cpu_supports("x86-64-v3"))
    out[n++] = &avx2_build;
#endif
  // Added whatever the processor, so builds[0] is always set for chosen().
  out[n++] = &generic_build;
  return n;
}

const Kernels *chosen() {
  const Kernels *builds[3];
  supported(builds);
  return builds[0];
}

// Made once, thread-safely, at the first use.
const Kernels *&in_use() {
  // Only this initialisation is guarded by the language; select_kernels later stores through the
  // returned reference with a plain write, hence its rule about runs.
  static const Kernels *build = chosen();
  return build;
}

} // namespace

const Kernels &kernels() { return *in_use(); }

bool select_kernels(const char *name) {
  const Kernels *builds[3];
  const int n = supported(builds);
  // Only the supported builds are searched, so a known name that this processor lacks fails like
  // an unknown one.
  for (int i = 0; i < n; ++i)
    if (std::strcmp(builds[i]->name, name) == 0) {
      in_use() = builds[i];
      return true;
    }
  return false;
}
