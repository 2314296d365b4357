/*
 * Plots a profile curve over its interval band, threshold and optimum. set stores the data and
 * derives the scales; x_of and y_of turn these into pixels for draw, and value_text and range_text
 * write the labels. open_ends must follow set, which resets its flags. After clear, draw stops at
 * the box and title.
 */
#include "views/profile_plot.h"

#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>

#include "i18n/i18n.h"
#include "views/calendar.h"

namespace {

constexpr int LEFT = 6, RIGHT = 6, TOP = 18, BOTTOM = 30;

} // namespace

std::string interval_end(const std::string &value, bool high, bool open) {
  if (!open)
    return value;
  return high ? value + "+" : "\xe2\x89\xa4" + value;
}

ProfilePlot::ProfilePlot(int x, int y, int w, int h, const char *title) : Fl_Widget(x, y, w, h, title) {
  box(FL_DOWN_BOX);
  color(FL_WHITE);
  labelsize(11);
  align(FL_ALIGN_TOP | FL_ALIGN_INSIDE);
}

void ProfilePlot::set(std::vector<double> values, std::vector<double> objectives, double optimum,
                      double limit, double low, double high, bool dates) {
  values_ = std::move(values);
  objectives_ = std::move(objectives);
  optimum_ = optimum;
  limit_ = limit;
  low_ = low;
  high_ = high;
  dates_ = dates;
  open_low_ = open_high_ = false;
  // Both vectors must hold at least one element, as the iterators are dereferenced. The members
  // are read because the parameters have been moved from.
  x_lo_ = *std::min_element(values_.begin(), values_.end());
  x_hi_ = std::max(x_lo_ + 1e-9, *std::max_element(values_.begin(), values_.end()));
  y_lo_ = *std::min_element(objectives_.begin(), objectives_.end());
  // Counting the limit in keeps the threshold line on the plot when the whole profile lies below
  // it.
  y_hi_ = std::max(limit_, *std::max_element(objectives_.begin(), objectives_.end()));
  y_hi_ = std::max(y_hi_, y_lo_ + 1e-9);
  redraw();
}

void ProfilePlot::open_ends(bool low, bool high) {
  open_low_ = low;
  open_high_ = high;
  redraw();
}

// Only the points go: the interval and scales stay, so range_text still writes the previous
// interval.
void ProfilePlot::clear() {
  values_.clear();
  objectives_.clear();
  redraw();
}

int ProfilePlot::x_of(double value) const {
  return x() + LEFT + static_cast<int>(std::lround((value - x_lo_) / (x_hi_ - x_lo_) * (w() - LEFT - RIGHT)));
}

int ProfilePlot::y_of(double objective) const {
  const int height = h() - TOP - BOTTOM;
  // Screen y grows downwards, hence the subtraction: y_lo_ lands on the bottom line, y_hi_ at the
  // top margin.
  return y() + TOP + height - static_cast<int>(std::lround((objective - y_lo_) / (y_hi_ - y_lo_) * height));
}

std::string ProfilePlot::value_text(double v) const {
  if (!dates_) {
    // Three significant digits.
    const int decimals = v == 0 ? 0 : 2 - static_cast<int>(std::floor(std::log10(std::fabs(v))));
    // 12.34 gets 2 - 1 = 1 decimal, 0.0456 gets 4; 1234 would get -1, so the clamp makes it 0.
    return grouped_decimals(v, std::clamp(decimals, 0, 9));
  }
  char text[32];
  format_date(static_cast<int>(std::lround(v)), false, text, sizeof text);
  return text;
}

std::string ProfilePlot::range_text() const {
  std::string low = value_text(low_), high = value_text(high_);
  if (dates_) {
    int first, last;
    // value_text alone rounds to the nearest day, so a low end of 10.6 would read as day 11, which
    // starts inside the interval.
    covering_days(low_, high_, first, last);
    low = value_text(first);
    high = value_text(last);
  }
  // xgettext:no-c-format
  return _("95 %: ") + interval_end(low, false, open_low_) + _(" to ") + interval_end(high, true, open_high_);
}

void ProfilePlot::draw() {
  draw_box();
  draw_label();
  if (values_.empty())
    return;
  fl_push_clip(x() + 2, y() + 2, w() - 4, h() - 4);
  const int top = y_of(y_hi_), bottom = y_of(y_lo_);
  fl_color(INTERVAL);
  // The band goes first so that the lines and points lie over it; an interval narrower than a
  // pixel still gets one.
  fl_rectf(x_of(low_), top, std::max(1, x_of(high_) - x_of(low_)), bottom - top + 1);
  fl_color(FL_DARK3);
  fl_line_style(FL_DASH);
  fl_line(x() + LEFT, y_of(limit_), x() + w() - RIGHT, y_of(limit_));
  // The line style persists between calls, so it is reset before the solid base line and curve.
  fl_line_style(0);
  fl_line(x() + LEFT, bottom, x() + w() - RIGHT, bottom);
  fl_color(CURVE);
  for (size_t i = 0; i < values_.size(); ++i) {
    const int px = x_of(values_[i]), py = y_of(objectives_[i]);
    fl_rectf(px - 1, py - 1, 3, 3);
    if (i > 0)
      fl_line(x_of(values_[i - 1]), y_of(objectives_[i - 1]), px, py);
  }
  fl_color(OPTIMUM);
  fl_line(x_of(optimum_), top, x_of(optimum_), bottom);
  for (size_t i = 0; i < values_.size(); ++i)
    if (values_[i] == optimum_)
      fl_pie(x_of(optimum_) - 3, y_of(objectives_[i]) - 3, 7, 7, 0, 360);
  fl_color(FL_BLACK);
  fl_font(FL_HELVETICA, 10);
  fl_draw(range_text().c_str(), x() + LEFT, y() + h() - 17);
  const std::string left = value_text(x_lo_), right = value_text(x_hi_);
  fl_draw(left.c_str(), x() + LEFT, y() + h() - 5);
  // fl_width measures in the current font, so fl_font must come before this right alignment.
  fl_draw(right.c_str(), x() + w() - RIGHT - static_cast<int>(fl_width(right.c_str())), y() + h() - 5);
  fl_pop_clip();
}
