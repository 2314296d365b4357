// Curve plot scale, time axis step and zoom limits.
#include "views/curve_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

float curve_autoscale(int top, int vmax) {
  return static_cast<float>(top) / static_cast<float>(vmax > 0 ? vmax : 10);
}

// Converting a float outside int's range is undefined, so a value that is not finite or reaches
// 2e9, as a tiny or zero yscale can give, becomes 0.
static int rounded_people(float v) {
  v = std::round(v);
  return std::isfinite(v) && std::fabs(v) < 2e9f ? static_cast<int>(v) : 0;
}

int curve_value_at(int top, float yscale) { return rounded_people(static_cast<float>(top) / yscale); }

int curve_tick_value(int k, int top, float yscale) {
  // With top 200 and yscale 2 the top value is 100, and k = 1 reads 4/5 of it, 80.
  return rounded_people(static_cast<float>(5 - k) / 5 * static_cast<float>(top) / yscale);
}

PlotFrame curve_frame(int x, int y, int w, int h, int npt, float yscale,
                      int (*label_width)(const char *text)) {
  const int top = curve_plot_height(h), base = top + 10;
  char label[32];
  std::snprintf(label, sizeof label, "%d", curve_value_at(top, yscale));
  const int m = label_width(label) + 20;
  const float dx = npt > 0 ? static_cast<float>(w - m) / static_cast<float>(npt) : 0.0f;
  return {x + m, y + base, x + m, y + 10, x + w, dx, yscale};
}

// Liang-Barsky: a and b become the ends of the part inside the box.
static bool clip_segment(CurvePoint &a, CurvePoint &b, const PlotBox &box) {
  // t runs from 0 at a to 1 at b. Each edge narrows t0..t1: with a negative p the segment enters
  // there and t0 rises, with a positive p it leaves and t1 falls; once t0 passes t1 nothing is
  // inside.
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
  double t0 = 0, t1 = 1;
  for (int i = 0; i < 4; ++i) {
    // Parallel to this edge, the segment lies wholly on one side of it; a negative q puts it
    // outside.
    if (p[i] == 0) {
      if (q[i] < 0)
        return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1)
      return false;
  }
  // Both cuts are measured from the original start, which the first assignment overwrites.
  const CurvePoint from = a;
  if (t0 > 0)
    a = {from.x + t0 * dx, from.y + t0 * dy};
  if (t1 < 1)
    b = {from.x + t1 * dx, from.y + t1 * dy};
  return true;
}

static bool inside(const CurvePoint &p, const PlotBox &box) {
  return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
}

std::vector<std::vector<CurvePoint>> clip_polyline(const std::vector<CurvePoint> &points,
                                                   const PlotBox &box) {
  std::vector<std::vector<CurvePoint>> lines;
  if (points.size() == 1 && inside(points[0], box))
    lines.push_back(points);
  bool joined = false; // the last polyline ends where the next segment starts
  for (size_t j = 1; j < points.size(); ++j) {
    CurvePoint a = points[j - 1], b = points[j];
    if (!clip_segment(a, b, box)) {
      joined = false;
      continue;
    }
    if (!joined)
      lines.push_back({a});
    lines.back().push_back(b);
    // A segment cut short at its end leaves the box there.
    joined = b.x == points[j].x && b.y == points[j].y;
  }
  return lines;
}

// At 3 pixels a day, 10 days take 30 pixels and 20 take 60, so the step is 20.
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
  // The zoom is refused when top / yscale falls below 4: with top 200, going from 30 to 60 would
  // leave 3.3 people on the axis, so yscale goes back to 30.
  if ((static_cast<float>(top) + yscale) / yscale / 5 < 1) {
    yscale = before;
    return false;
  }
  return true;
}
