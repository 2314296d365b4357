/*
 * Plots two daily series, and optionally a percentile band, on one shared scale. The setters take
 * over the vectors and refit the axis range, then ask for a redraw; draw() places everything
 * through x_of() and y_of(), which read that range. Setting new curves drops the band, so a
 * forecast has to be handed over after the curves it belongs to.
 */
#include "views/fit_plot.h"

#include <FL/fl_draw.H>

#include <algorithm>

#include "i18n/i18n.h"
#include "views/calendar.h"
#include "views/plot_axes.h"

namespace {

constexpr int LEFT = 58, RIGHT = 10, TOP = 22, BOTTOM = 20;

} // namespace

FitPlot::FitPlot(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) {
  box(FL_DOWN_BOX);
  color(FL_WHITE);
}

void FitPlot::set(int fitted_from, std::vector<long long> fitted, int recorded_from,
                  std::vector<long long> recorded) {
  fitted_from_ = fitted_from;
  recorded_from_ = recorded_from;
  fitted_ = std::move(fitted);
  recorded_ = std::move(recorded);
  // A band kept from earlier curves would stretch the new axis and be drawn under the wrong run.
  p5_.clear();
  p50_.clear();
  p95_.clear();
  fit_axes();
}

void FitPlot::set_band(int from, std::vector<long long> p5, std::vector<long long> p50,
                       std::vector<long long> p95) {
  // The three vectors need one length: draw() walks p5_ by the size of p95_.
  band_from_ = from;
  p5_ = std::move(p5);
  p50_ = std::move(p50);
  p95_ = std::move(p95);
  fit_axes();
}

// Takes the union of the day ranges. Fitted from day 100 with 50 values and recorded from day 90
// with 30 give first_ = 90 and last_ = max(150, 120) - 1 = 149. A series' first day counts even
// when it has no values.
void FitPlot::fit_axes() {
  first_ = std::min(fitted_from_, recorded_from_);
  last_ = std::max(fitted_from_ + static_cast<int>(fitted_.size()),
                   recorded_from_ + static_cast<int>(recorded_.size())) - 1;
  if (!p95_.empty()) {
    first_ = std::min(first_, band_from_);
    last_ = std::max(last_, band_from_ + static_cast<int>(p95_.size()) - 1);
  }
  // Starting at 1 keeps y_of() from dividing by zero when there are no deaths. Of the band only
  // p95_ is looked at, being its upper edge.
  top_ = 1;
  for (const std::vector<long long> *series : {&fitted_, &recorded_, &p95_})
    for (long long v : *series)
      top_ = std::max(top_, v);
  redraw();
}

void FitPlot::clear() {
  fitted_.clear();
  recorded_.clear();
  p5_.clear();
  p50_.clear();
  p95_.clear();
  redraw();
}

int FitPlot::x_of(int day) const {
  const int span = std::max(1, last_ - first_);
  // The product is taken in 64 bits before dividing, which keeps the precision; a span of at least
  // 1 lets a single day land on the left edge.
  return x() + LEFT + static_cast<int>(static_cast<long long>(day - first_) * (w() - LEFT - RIGHT) / span);
}

int FitPlot::y_of(long long people) const {
  const int height = h() - TOP - BOTTOM;
  // Pixels grow downwards, so the height is subtracted: in a plot 242 high, 200 are left for the
  // curves, and 250 people of a top_ of 1000 land 50 above the axis.
  return y() + TOP + height - static_cast<int>(people * height / top_);
}

void FitPlot::draw() {
  draw_box();
  // Leaves before the clip is pushed, so push and pop stay paired. A band without curves is not
  // shown.
  if (fitted_.empty() && recorded_.empty())
    return;
  fl_push_clip(x() + 2, y() + 2, w() - 4, h() - 4);
  const int x0 = x_of(first_), x1 = x_of(last_), y0 = y_of(0), y1 = y_of(top_);
  draw_plot_axes(x0, x1, y0, y1, top_, x() + 4, 11);
  // A forecast can run into the next year: then the ends say which.
  int y_first, y_last, month, day;
  civil_from_days(first_, y_first, month, day);
  civil_from_days(last_, y_last, month, day);
  const bool with_year = y_first != y_last;
  char text[32];
  format_date(first_, with_year, text, sizeof text);
  fl_draw(text, x0, y0 + 14);
  format_date(last_, with_year, text, sizeof text);
  fl_draw(text, x1 - static_cast<int>(fl_width(text)), y0 + 14);

  // Painted first so that the curves and dots stay visible over it. Each pair of neighbouring days
  // gives one four-sided piece.
  if (!p95_.empty()) {
    fl_color(BAND);
    for (size_t i = 1; i < p95_.size(); ++i) {
      const int d = band_from_ + static_cast<int>(i);
      fl_polygon(x_of(d - 1), y_of(p5_[i - 1]), x_of(d - 1), y_of(p95_[i - 1]), x_of(d), y_of(p95_[i]),
                 x_of(d), y_of(p5_[i]));
    }
    fl_color(fl_darker(BAND));
    for (size_t i = 1; i < p50_.size(); ++i) {
      const int d = band_from_ + static_cast<int>(i);
      fl_line(x_of(d - 1), y_of(p50_[i - 1]), x_of(d), y_of(p50_[i]));
    }
  }
  fl_color(FITTED);
  // Set after the colour, since on some platforms FLTK loses the line style when the colour
  // changes.
  fl_line_style(FL_SOLID, 2);
  for (size_t i = 1; i < fitted_.size(); ++i) {
    const int d = fitted_from_ + static_cast<int>(i);
    fl_line(x_of(d - 1), y_of(fitted_[i - 1]), x_of(d), y_of(fitted_[i]));
  }
  // The style is global to FLTK's drawing and would thicken later lines.
  fl_line_style(0);
  fl_color(RECORDED);
  for (size_t i = 0; i < recorded_.size(); ++i)
    fl_rectf(x_of(recorded_from_ + static_cast<int>(i)) - 1, y_of(recorded_[i]) - 1, 3, 3);

  const int lx = x0 + 10, ly = y() + 14;
  fl_color(FITTED);
  fl_rectf(lx, ly - 5, 18, 2);
  fl_color(FL_BLACK);
  fl_draw(_("fitted run"), lx + 24, ly);
  fl_color(RECORDED);
  fl_rectf(lx + 110, ly - 6, 3, 3);
  fl_draw(_("recorded"), lx + 120, ly);
  if (!p95_.empty()) {
    fl_color(BAND);
    fl_rectf(lx + 190, ly - 8, 18, 8);
    fl_color(FL_BLACK);
    // xgettext:no-c-format
    fl_draw(_("forecast, 5-95 % of 100 runs"), lx + 214, ly);
  }
  fl_pop_clip();
}
