#include "fit/lethality_shape.h"

#include <cmath>

void shaped_lethality(LethalityShape shape, const float own[4], double lethality_76, float out[4]) {
  for (int k = 0; k < 4; ++k)
    out[k] = own[k];
  out[3] = static_cast<float>(std::fmin(100, lethality_76));
  if (shape == SHAPE_76_ONLY)
    return;
  // A set whose 76+ lethality is 0 has no shape of its own: its younger
  // lethalities stay.
  if (shape == SHAPE_PARAMS && own[3] == 0)
    return;
  for (int k = 0; k < 3; ++k) {
    const double v = shape == SHAPE_BUILTIN ? lethality_76 * BUILTIN_FATALITY[k] / BUILTIN_FATALITY[3]
                                            : lethality_76 * own[k] / own[3];
    out[k] = static_cast<float>(std::fmin(100, v));
  }
}
