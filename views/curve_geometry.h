// The curve plot's scale, day step and zoom: plain arithmetic a test can check.
#pragma once

#include <vector>

/// Pixels per person that make `vmax` fill a plot `top` pixels high; an
/// all-zero plot reads 0 to 10 people.
float curve_autoscale(int top, int vmax);

/// Value shown at `top` pixels above the axis, rounded to the nearest person.
int curve_value_at(int top, float yscale);

/// Value label k (0 at the top of the axis to 4 at the lowest tick) of a plot
/// `top` pixels high: (5 - k) / 5 of the top value, rounded to the nearest
/// person, whatever the height.
int curve_tick_value(int k, int top, float yscale);

/// A point of the plot, in pixels; a zoomed scale puts points far outside it.
struct CurvePoint {
  double x, y;
};

/// The plot's area: curves are drawn inside it only.
struct PlotBox {
  double left, top, right, bottom;
};

/// The polylines that draw `points` within `box`: each segment cut at the
/// box's edges, consecutive segments that stay joined kept in one polyline.
/// Inside the box the drawing is the same as the whole polyline's; no vertex
/// lies outside it, so none overflows the window system's coordinates.
std::vector<std::vector<CurvePoint>> clip_polyline(const std::vector<CurvePoint> &points,
                                                   const PlotBox &box);

/// Days between labelled ticks for `px` pixels per day: 1 when a day is 40
/// pixels wide, else the first of 10, 20, 50, 100, 200, 500 that is, else 500.
int curve_day_step(float px);

/// The zoom that doubles the scale: false (scale unchanged) when the axis
/// would then read below 4 people.
bool curve_zoom_double(int top, float &yscale);
