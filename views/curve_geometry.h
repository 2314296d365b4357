// The curve plot's frame, scale, day step and zoom: plain arithmetic a test
// can check, and a panel under the plot can share.
#pragma once

#include <vector>

/// Where the plot lies in the window: day 0 at `x0`, value 0 at `y_axis`;
/// the plot's box spans left..right and top..y_axis.
struct PlotFrame {
  int x0, y_axis, left, top, right;
  float dx;     ///< pixels per day
  float yscale; ///< pixels per person
};

/// Height of the plot above its axis in a widget `h` pixels high: the axis
/// lies 30 pixels above the widget's bottom, the plot's top 10 below its top.
constexpr int curve_plot_height(int h) { return h - 40; }

/// The frame of the plot of `npt` days at `yscale` pixels per person in a
/// widget at (x, y), w x h pixels: day 0 at the left margin, 20 pixels wider
/// than the label of the top value as `label_width` measures it, the last
/// day reaching the right edge.
PlotFrame curve_frame(int x, int y, int w, int h, int npt, float yscale,
                      int (*label_width)(const char *text));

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
