// R(t) in a strip under the curves: its own scale from 0, a line at 1, and
// an ensemble's 5-95 % band.
#pragma once

#include <vector>

#include "views/curve_geometry.h"
#include "views/strip.h"

/// Height of the strip in a curve widget `h` pixels high.
constexpr int r_strip_height(int h) { return strip_height(h); }

/// Draws the strip between `top` and `bottom` (screen y), its days placed as
/// the plot's `frame` places them: R(t) (`r`, NaN where undefined, not
/// drawn) and, when not empty, the band between `lo` and `hi`.
void draw_r_strip(const PlotFrame &frame, int top, int bottom, int npt,
                  const std::vector<double> &r, const std::vector<double> &lo,
                  const std::vector<double> &hi);
