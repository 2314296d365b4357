// Decades share the height equally; 2 and 5 split a decade at log10 2 and
// log10 5, the narrower gap (1 to 2, 5 to 10) being 0.301 of a decade.
#include "views/log_axis.h"

#include <cmath>

double log_axis_y(double v, double top_value, int height) {
  if (!(v > 1) || !(top_value > 1))
    return 0;
  const double y = height * std::log10(v) / std::log10(top_value);
  return y < height ? y : height;
}

double log_axis_top(double vmax) { return vmax > 10 ? vmax : 10; }

std::vector<double> log_axis_ticks(double top_value, int height, int min_gap) {
  std::vector<double> ticks;
  if (!(top_value > 1) || height <= 0)
    return ticks;
  const double decade = height / std::log10(top_value);
  const bool between = decade * std::log10(2.0) >= min_gap;
  for (double p = 1; p <= top_value; p *= 10)
    for (double m : {1.0, 2.0, 5.0})
      if ((m == 1.0 || between) && p * m <= top_value)
        ticks.push_back(p * m);
  return ticks;
}

double r_strip_top(const std::vector<double> &r) {
  double top = 2;
  for (double v : r)
    if (v > top)
      top = v;
  top = std::ceil(top * 2) / 2;
  return top < 4 ? top : 4;
}
