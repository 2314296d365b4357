// Curve plot scale, time axis step and zoom limits.
#include "views/curve_geometry.h"

#include <cmath>

float curve_autoscale(int top, int vmax) {
  return static_cast<float>(top) / static_cast<float>(vmax > 0 ? vmax : 10);
}

int curve_value_at(int top, float yscale) {
  const float v = std::round(static_cast<float>(top) / yscale);
  return std::isfinite(v) && std::fabs(v) < 2e9f ? static_cast<int>(v) : 0;
}

int curve_day_step(float px) {
  if (px >= 40)
    return 1;
  static const int mult[] = {10, 20, 50, 100, 200, 500};
  for (int k : mult)
    if (k * px >= 40)
      return k;
  return 500;
}

bool curve_zoom_double(int top, float &yscale) {
  const float before = yscale;
  yscale = 2 * yscale;
  if ((static_cast<float>(top) + yscale) / yscale / 5 < 1) {
    yscale = before;
    return false;
  }
  return true;
}
