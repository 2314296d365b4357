// The strip reads R from 0 up: a day's R drawn above the dashed line at 1 is
// a growing epidemic. Undefined days break the line.
#include "views/r_strip.h"

#include <FL/fl_draw.H>

#include <cmath>
#include <cstdio>

#include "views/log_axis.h"

constexpr Fl_Color R_COLOUR = 0x80008000;
constexpr Fl_Color R_BAND = 0xe8d0e800;
constexpr Fl_Color AXIS = 0x90909000;

double r_strip_y(double r, double top_r, int top, int bottom) {
  const double share = r <= 0 ? 0 : r >= top_r ? 1 : r / top_r;
  return bottom - share * (bottom - top);
}

namespace {

bool defined(const std::vector<double> &v, int d) {
  return d < static_cast<int>(v.size()) && !std::isnan(v[d]);
}

} // namespace

void draw_r_strip(const PlotFrame &frame, int top, int bottom, int npt,
                  const std::vector<double> &r, const std::vector<double> &lo,
                  const std::vector<double> &hi) {
  std::vector<double> scale(r);
  scale.insert(scale.end(), hi.begin(), hi.end());
  const double top_r = r_strip_top(scale);
  const int n = npt < static_cast<int>(r.size()) ? npt : static_cast<int>(r.size());
  auto day_x = [&](int d) { return frame.x0 + d * frame.dx; };
  fl_push_clip(frame.left, top - 2, frame.right - frame.left, bottom - top + 4);
  // band: one quadrilateral a day where both ends are known
  fl_color(R_BAND);
  for (int d = 0; d + 1 < n; ++d)
    if (defined(lo, d) && defined(hi, d) && defined(lo, d + 1) && defined(hi, d + 1)) {
      fl_begin_polygon();
      fl_vertex(day_x(d), r_strip_y(lo[d], top_r, top, bottom));
      fl_vertex(day_x(d + 1), r_strip_y(lo[d + 1], top_r, top, bottom));
      fl_vertex(day_x(d + 1), r_strip_y(hi[d + 1], top_r, top, bottom));
      fl_vertex(day_x(d), r_strip_y(hi[d], top_r, top, bottom));
      fl_end_polygon();
    }
  // R = 1
  fl_color(AXIS);
  fl_line_style(FL_DASH, 1);
  const int one = static_cast<int>(r_strip_y(1, top_r, top, bottom));
  fl_line(frame.left, one, frame.right, one);
  // R(t)
  fl_color(R_COLOUR);
  fl_line_style(FL_SOLID, 2);
  bool open = false;
  for (int d = 0; d < n; ++d) {
    if (!defined(r, d)) {
      if (open)
        fl_end_line();
      open = false;
      continue;
    }
    if (!open)
      fl_begin_line();
    open = true;
    fl_vertex(day_x(d), r_strip_y(r[d], top_r, top, bottom));
  }
  if (open)
    fl_end_line();
  fl_line_style(FL_SOLID, 1);
  fl_pop_clip();

  // its axis and scale
  fl_color(AXIS);
  fl_line(frame.left, top, frame.left, bottom);
  fl_line(frame.left, bottom, frame.right, bottom);
  fl_font(FL_HELVETICA, 10);
  char label[16];
  for (double v : {0.0, 1.0, top_r}) {
    const int ty = static_cast<int>(r_strip_y(v, top_r, top, bottom));
    fl_color(AXIS);
    fl_line(frame.left - 6, ty, frame.left, ty);
    fl_color(FL_FOREGROUND_COLOR);
    std::snprintf(label, sizeof label, "%g", v);
    fl_draw(label, frame.left - 10 - static_cast<int>(fl_width(label)), ty + 4);
  }
  fl_color(R_COLOUR);
  fl_font(FL_HELVETICA_BOLD, 11);
  fl_draw("R(t)", frame.left + 6, top + 10);
}
