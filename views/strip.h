// A strip under the curves: a daily series on a vertical scale of its own,
// with a level drawn dashed across it and, for an ensemble, a 5-95 % band.
// The R(t) strip and the difference from the reference are two of these.
#pragma once

#include <FL/Enumerations.H>

#include <vector>

#include "views/curve_geometry.h"

/// Height of a strip in a curve widget `h` pixels high.
constexpr int strip_height(int h) { return h / 4 > 60 ? h / 4 : 60; }

/// What a strip draws and how.
struct StripLook {
  double low, high;    ///< values at the strip's bottom and top
  double mark;         ///< the level drawn dashed across (R = 1, a difference of 0)
  Fl_Color line, band; ///< colours of the series and of its band
  const char *label;   ///< top left, in the series' colour
};

/// Screen y of `v` in a strip whose scale runs from `low` at `bottom` to
/// `high` at `top`; values past the scale stay at its edges.
double strip_y(double v, double low, double high, int top, int bottom);

/// The scale of a difference whose band is `lo`..`hi` a day: 0 and every
/// value within it, each end rounded outward to 1, 2 or 5 times a power of
/// ten; -1..1 when all are 0.
void difference_scale(const std::vector<double> &lo, const std::vector<double> &hi, double &low,
                      double &high);

/// Draws the strip between `top` and `bottom` (screen y), its days placed as
/// the plot's `frame` places them: `line` (NaN where undefined, not drawn)
/// and, when not empty, the band between `lo` and `hi`.
void draw_strip(const PlotFrame &frame, int top, int bottom, int npt,
                const std::vector<double> &line, const std::vector<double> &lo,
                const std::vector<double> &hi, const StripLook &look);
