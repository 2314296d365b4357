// Drawing of the curve plot's band, reference, recorded dots and legend.
#include "views/curve_layers.h"

#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>

#include "i18n/i18n.h"
#include "views/calendar.h"
#include "views/log_axis.h"

namespace {

// Solid dashes of 8 pixels with gaps of 5, then 4 and 4 for band outlines.
char line_dashes[] = {8, 5, 0};
// fl_line_style takes a pointer to non-const char, so the dash arrays are not const; the zero ends
// each list.
char outline_dashes[] = {4, 4, 0};

bool drawn(const Fl_Color *col, int i) { return col[i] != NOT_DRAWN; }

// Days of series `i` to draw when `n` are asked for: no more than it holds.
int days_of(const SeriesCopy &s, int i, int n) {
  // An index the copy lacks counts as no days, so largest can ask an empty layer for any series
  // and get 0.
  if (i < 0 || i >= static_cast<int>(s.size()))
    return 0;
  return std::min(n, static_cast<int>(s[i].size()));
}

void polyline(const int *v, int n, const PlotFrame &f) {
  fl_begin_line();
  for (int j = 0; j < n; ++j)
    fl_vertex(f.x0 + j * f.dx, plot_y(f, v[j]));
  fl_end_line();
}

int largest(const SeriesCopy &s, int i, int n) {
  int m = 0;
  n = days_of(s, i, n);
  for (int j = 0; j < n; ++j)
    m = std::max(m, s[i][j]);
  return m;
}

void draw_reference(const CurveLayers &l, const Fl_Color *col, int nval, int npt,
                    const PlotFrame &f) {
  // The caller passes the axis span as npt, so a reference longer than the days plotted so far is
  // cut with the axis and shows its remainder only once the whole run is on the plot.
  const int n = std::min(l.ref_npt, npt);
  for (int i = 0; i < nval; ++i) {
    if (!drawn(col, i))
      continue;
    fl_color(col[i]);
    if (!l.ref_lo.empty() && !l.ref_hi.empty()) {
      fl_line_style(FL_SOLID, 1, outline_dashes);
      polyline(l.ref_lo[i].data(), days_of(l.ref_lo, i, n), f);
      polyline(l.ref_hi[i].data(), days_of(l.ref_hi, i, n), f);
    }
    fl_line_style(FL_SOLID, 2, line_dashes);
    polyline(l.ref[i].data(), days_of(l.ref, i, n), f);
  }
  // The line style is global drawing state in FLTK: left dashed, it would carry over to whatever
  // is drawn next.
  fl_line_style(FL_SOLID, 1);
}

void draw_recorded(const CurveLayers &l, int npt, const PlotFrame &f) {
  fl_color(RECORDED_COLOUR);
  for (int d = 0; d < static_cast<int>(l.recorded.size()); ++d) {
    // The day is negative when the run starts after the first recorded day; such values have no
    // place on the axis.
    const int day = l.recorded_day0 + d;
    if (day < 0 || day >= npt)
      continue;
    const int cx = static_cast<int>(f.x0 + day * f.dx),
              cy = static_cast<int>(plot_y(f, l.recorded[d]));
    // The 7-pixel box runs from 3 pixels before the centre to 3 after it, so the dot sits on its
    // day.
    fl_pie(cx - 3, cy - 3, 7, 7, 0, 360);
  }
}

// One legend row: a sample drawn by `sample` at (x, y mid-row), then the text.
template <class Sample> int legend_row(int x, int y, const char *text, Sample sample) {
  sample(x, y);
  fl_color(FL_FOREGROUND_COLOR);
  fl_draw(text, x + 26, y + 4);
  return y + 13;
}

// Works in two passes: the first counts the rows and finds the widest text, so that the white box
// can be laid down before the second draws the rows on it. Both passes must test the same
// conditions and use the same texts, or the box no longer fits its rows.
void draw_legend(const CurveLayers &l, const Fl_Color *col, int nval, const PlotFrame &f) {
  fl_font(FL_HELVETICA, 10);
  int rows = 0, text_w = 0;
  auto measure = [&](const char *t) {
    ++rows;
    text_w = std::max(text_w, static_cast<int>(fl_width(t)));
  };
  for (int i = 0; i < nval; ++i)
    if (drawn(col, i) && l.names)
      measure(_(l.names[i]));
  if (!l.lo.empty())
    measure(_("median, 5\u201395 %"));
  if (!l.ref.empty())
    measure(_("reference"));
  if (!l.recorded.empty())
    measure(_("recorded"));
  const int x = f.left + 10, y0 = f.top + 2;
  fl_color(FL_WHITE);
  // The 36 pixels beyond the text are 4 of left padding, 26 for the sample and its gap, and 6 of
  // right padding; each row takes the 13 pixels legend_row advances by.
  fl_rectf(x - 4, y0 - 2, text_w + 36, rows * 13 + 4);
  fl_color(0x90909000);
  fl_rect(x - 4, y0 - 2, text_w + 36, rows * 13 + 4);
  int y = y0 + 6;
  for (int i = 0; i < nval; ++i)
    if (drawn(col, i) && l.names)
      y = legend_row(x, y, _(l.names[i]), [&](int sx, int sy) {
        fl_color(col[i]);
        fl_line_style(FL_SOLID, 2);
        fl_line(sx, sy, sx + 20, sy);
        fl_line_style(FL_SOLID, 1);
      });
  if (!l.lo.empty())
    y = legend_row(x, y, _("median, 5\u201395 %"), [](int sx, int sy) {
      // The same 30 % tint that draw_band_layer gives a series' colour, here from the text colour
      // because the row stands for the bands of all drawn series.
      fl_color(fl_color_average(FL_FOREGROUND_COLOR, FL_WHITE, 0.3f));
      fl_rectf(sx, sy - 4, 20, 9);
      fl_color(FL_FOREGROUND_COLOR);
      fl_line(sx, sy, sx + 20, sy);
    });
  if (!l.ref.empty())
    y = legend_row(x, y, _("reference"), [](int sx, int sy) {
      fl_color(FL_FOREGROUND_COLOR);
      fl_line_style(FL_SOLID, 2, line_dashes);
      // 21 pixels show one dash, one gap and one dash of the pattern: 8 + 5 + 8.
      fl_line(sx, sy, sx + 21, sy);
      fl_line_style(FL_SOLID, 1);
    });
  if (!l.recorded.empty())
    legend_row(x, y, _("recorded"), [](int sx, int sy) {
      fl_color(RECORDED_COLOUR);
      fl_pie(sx + 7, sy - 3, 7, 7, 0, 360);
    });
}

// Each level whose series is drawn, dashed across the plot.
void draw_levels(const CurveLayers &l, const Fl_Color *col, int nval, const PlotFrame &f) {
  // The extra pixel of height takes in the axis row itself, so a line at value 0 is not clipped
  // away.
  fl_push_clip(f.left, f.top, f.right - f.left, f.y_axis - f.top + 1);
  for (const LevelLine &v : l.levels) {
    if (v.series < 0 || v.series >= nval || !drawn(col, v.series))
      continue;
    // A level is a long long while plot_y takes an int: the value is capped at INT_MAX before the
    // cast, which could otherwise change it.
    const int y = static_cast<int>(plot_y(f, static_cast<int>(std::min<long long>(v.value, INT_MAX))));
    fl_color(col[v.series]);
    fl_line_style(FL_DASH, 1);
    fl_line(f.left, y, f.right, y);
  }
  fl_line_style(FL_SOLID, 1);
  fl_pop_clip();
}

} // namespace

// Each of the n_series pointers must give n_days readable values. A zero or negative n_days still
// yields one empty vector per series, so the copy can be indexed by series.
SeriesCopy copied_series(const int *const *series, int n_series, int n_days) {
  SeriesCopy copy(static_cast<size_t>(std::max(0, n_series)));
  if (n_days > 0)
    for (int i = 0; i < n_series; ++i)
      copy[i].assign(series[i], series[i] + n_days);
  return copy;
}

// Only upper edges are searched, the reference's own line standing in when it has no band. Levels
// count only with their series drawn. The result is at least 0, and 0 when there are no colours.
int CurveLayers::max_value(const Fl_Color *col, int nval, int npt) const {
  int m = 0;
  if (!col)
    return 0;
  for (int i = 0; i < nval; ++i) {
    if (!drawn(col, i))
      continue;
    m = std::max(m, largest(hi, i, npt));
    const int n = std::min(ref_npt, span(npt));
    if (!ref.empty())
      m = std::max(m, largest(ref_hi.empty() ? ref : ref_hi, i, n));
  }
  for (const LevelLine &v : levels)
    if (v.series >= 0 && v.series < nval && drawn(col, v.series))
      m = std::max(m, static_cast<int>(std::min<long long>(v.value, INT_MAX)));
  // Recorded values count only where draw_recorded puts a dot, so one outside the axis does not
  // squeeze the scale.
  for (int d = 0; d < static_cast<int>(recorded.size()); ++d)
    if (recorded_day0 + d >= 0 && recorded_day0 + d < span(npt))
      m = std::max(m, recorded[d]);
  return m;
}

// With a run of 100 days and a reference of 150, 60 plotted days span 60 and 100 span 150. Holding
// the extension back until the run is complete keeps the axis on the plotted days while they are
// still growing.
int CurveLayers::span(int npt) const {
  int s = npt;
  if (npt >= run_days) {
    if (!ref.empty())
      s = std::max(s, ref_npt);
    if (!recorded.empty())
      s = std::max(s, recorded_day0 + static_cast<int>(recorded.size()));
  }
  return s;
}

// A positive log_top selects the log axis. Otherwise, with the axis at 270 and yscale 2, 50 people
// land at 170. The limits lie 8000 pixels beyond the plot, so a clamped point is still outside the
// clip area.
float plot_y(const PlotFrame &f, int value) {
  const float y =
      f.log_top > 0
          ? static_cast<float>(f.y_axis - log_axis_y(value, f.log_top, f.y_axis - f.top))
          : static_cast<float>(f.y_axis) - static_cast<float>(value) * f.yscale;
  return std::min(std::max(y, static_cast<float>(f.top - 8000)),
                  static_cast<float>(f.y_axis + 8000));
}

int recorded_plot_day(int date0, int recorded_day) {
  // Negative when the run starts later: for a run from 20/03/2020, recorded day 0 is plot day -2.
  return recorded_first_day() + recorded_day - date0;
}

void draw_measure_layer(const CurveLayers &l, const PlotFrame &f) {
  if (l.measures.empty())
    return;
  fl_push_clip(f.left, f.top, f.right - f.left, f.y_axis - f.top);
  for (const MeasureBand &b : l.measures) {
    // Both edges are computed from day 0 rather than as a start and a width, so a period ending on
    // day 30 and one starting on day 30 share the same pixel, with neither gap nor overlap.
    const int x0 = static_cast<int>(f.x0 + b.start * f.dx), x1 = static_cast<int>(f.x0 + b.end * f.dx);
    fl_color(b.colour);
    fl_rectf(x0, f.top, std::max(1, x1 - x0), f.y_axis - f.top);
    fl_color(MEASURE_EDGE);
    fl_rectf(x0, f.top, 1, f.y_axis - f.top);
  }
  fl_pop_clip();
}

void draw_band_layer(const CurveLayers &l, const Fl_Color *col, int nval, int npt,
                     const PlotFrame &f) {
  if (l.lo.empty() || l.hi.empty() || !col)
    return;
  fl_push_clip(f.left, f.top, f.right - f.left, f.y_axis - f.top + 1);
  for (int i = 0; i < nval; ++i) {
    if (!drawn(col, i))
      continue;
    fl_color(fl_color_average(col[i], FL_WHITE, 0.3f));
    const int n = std::min(days_of(l.lo, i, npt), days_of(l.hi, i, npt));
    const int *lo = l.lo[i].data(), *hi = l.hi[i].data();
    // One four-sided piece per pair of days, because fl_begin_polygon fills convex shapes only and
    // a whole band seldom is one. A band of a single day therefore draws nothing.
    for (int j = 0; j + 1 < n; ++j) {
      fl_begin_polygon();
      fl_vertex(f.x0 + j * f.dx, plot_y(f, hi[j]));
      fl_vertex(f.x0 + (j + 1) * f.dx, plot_y(f, hi[j + 1]));
      fl_vertex(f.x0 + (j + 1) * f.dx, plot_y(f, lo[j + 1]));
      fl_vertex(f.x0 + j * f.dx, plot_y(f, lo[j]));
      fl_end_polygon();
    }
  }
  fl_pop_clip();
}

void draw_overlay_layers(const CurveLayers &l, const Fl_Color *col, int nval, int npt,
                         const PlotFrame &f) {
  // Levels come before the any() test, which does not count them: they are drawn even when there
  // is no other layer, and then without a legend.
  if (col && !l.levels.empty())
    draw_levels(l, col, nval, f);
  if (!l.any() || !col)
    return;
  fl_push_clip(f.left, f.top, f.right - f.left, f.y_axis - f.top + 1);
  if (!l.ref.empty())
    draw_reference(l, col, nval, l.span(npt), f);
  if (!l.recorded.empty())
    draw_recorded(l, l.span(npt), f);
  draw_legend(l, col, nval, f);
  fl_pop_clip();
}

void tick_label(const CurveLayers &l, int day, char *out, std::size_t size) {
  if (l.dated)
    format_date(l.date0 + day, false, out, size);
  else
    std::snprintf(out, size, "%d", day);
}

void dated_tick_label(const CurveLayers &l, int day, int previous, int span, char *out,
                      std::size_t size) {
  auto year = [&](int d) {
    int y, m, dd;
    civil_from_days(l.date0 + d, y, m, dd);
    return y;
  };
  // The last day on the axis is span - 1. A run from 20/12/2020 over 30 days ends on 18/01/2021,
  // so years are shown: ticks every 10 days read 20/12/2020, 30/12 and 09/01/2021.
  const bool years = l.dated && span > 0 && year(0) != year(span - 1);
  if (years && (previous < 0 || year(day) != year(previous)))
    format_date(l.date0 + day, true, out, size);
  else
    tick_label(l, day, out, size);
}
