// Undefined days break the line and the band; the axis labels the scale's
// two ends and the marked level.
#include "views/strip.h"

#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "i18n/i18n.h"
#include "views/backed_text.h"

constexpr Fl_Color AXIS = 0x90909000;

double strip_y(double v, double low, double high, int top, int bottom) {
  const double share = v <= low ? 0 : v >= high ? 1 : (v - low) / (high - low);
  return bottom - share * (bottom - top);
}

namespace {

bool defined(const std::vector<double> &v, int d) {
  return d < static_cast<int>(v.size()) && !std::isnan(v[d]);
}

// The least of 1, 2 or 5 times a power of ten that is at least `v` (> 0).
double rounded_up(double v) {
  double p = std::pow(10, std::floor(std::log10(v)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * p >= v * (1 - 1e-12))
      return m * p;
  return 10 * p;
}

// A scale value as the axis reads it: people grouped, R with its decimals.
std::string tick_text(double v) {
  if (v == std::floor(v))
    return grouped(static_cast<long long>(v));
  // As many decimals as the value has (a scale's ends are round), with the
  // language's decimal separator.
  int places = 1;
  while (places < 6 && std::fabs(v * std::pow(10, places) - std::round(v * std::pow(10, places))) > 1e-9)
    ++places;
  return grouped_decimals(v, places);
}

} // namespace

void difference_scale(const std::vector<double> &lo, const std::vector<double> &hi, double &low,
                      double &high) {
  double least = 0, most = 0;
  for (const std::vector<double> *v : {&lo, &hi})
    for (double x : *v)
      if (!std::isnan(x)) {
        least = std::min(least, x);
        most = std::max(most, x);
      }
  if (least == 0 && most == 0) {
    low = -1;
    high = 1;
    return;
  }
  low = least < 0 ? -rounded_up(-least) : 0;
  high = most > 0 ? rounded_up(most) : 0;
}

void draw_strip(const PlotFrame &frame, int top, int bottom, int npt,
                const std::vector<double> &line, const std::vector<double> &lo,
                const std::vector<double> &hi, const StripLook &look) {
  const int n = std::min(npt, static_cast<int>(line.size()));
  auto day_x = [&](int d) { return frame.x0 + d * frame.dx; };
  auto y_of = [&](double v) { return strip_y(v, look.low, look.high, top, bottom); };
  fl_push_clip(frame.left, top - 2, frame.right - frame.left, bottom - top + 4);
  // band: one quadrilateral a day where both ends are known
  fl_color(look.band);
  for (int d = 0; d + 1 < n; ++d)
    if (defined(lo, d) && defined(hi, d) && defined(lo, d + 1) && defined(hi, d + 1)) {
      fl_begin_polygon();
      fl_vertex(day_x(d), y_of(lo[d]));
      fl_vertex(day_x(d + 1), y_of(lo[d + 1]));
      fl_vertex(day_x(d + 1), y_of(hi[d + 1]));
      fl_vertex(day_x(d), y_of(hi[d]));
      fl_end_polygon();
    }
  // the marked level
  fl_color(AXIS);
  fl_line_style(FL_DASH, 1);
  const int mark = static_cast<int>(y_of(look.mark));
  fl_line(frame.left, mark, frame.right, mark);
  // the series
  fl_color(look.line);
  fl_line_style(FL_SOLID, 2);
  bool open = false;
  for (int d = 0; d < n; ++d) {
    if (!defined(line, d)) {
      if (open)
        fl_end_line();
      open = false;
      continue;
    }
    if (!open)
      fl_begin_line();
    open = true;
    fl_vertex(day_x(d), y_of(line[d]));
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
  // The marked level's label first: an end's only where it stays clear of it.
  std::vector<int> labelled;
  for (double v : {look.mark, look.low, look.high}) {
    const int ty = static_cast<int>(y_of(v));
    fl_color(AXIS);
    fl_line(frame.left - 6, ty, frame.left, ty);
    if (std::any_of(labelled.begin(), labelled.end(),
                    [ty](int y) { return std::abs(y - ty) < 11; }))
      continue;
    labelled.push_back(ty);
    fl_color(FL_FOREGROUND_COLOR);
    const std::string label = tick_text(v);
    fl_draw(label.c_str(), frame.left - 10 - static_cast<int>(fl_width(label.c_str())), ty + 4);
  }
  fl_color(look.line);
  fl_font(FL_HELVETICA_BOLD, 11);
  draw_backed_text(look.label, frame.left + 6, top + 10);
}
