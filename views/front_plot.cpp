/*
 * Draws trade-off points with their error bars over an optional baseline, and turns clicks into
 * callbacks. set() stores the points and fits both scales, which x_of() and y_of() then use for
 * drawing and for hit-testing alike, so a click is matched against what is on screen. During the
 * callback the owner reads the chosen cell from clicked().
 */
#include "views/front_plot.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "i18n/i18n.h"
#include "model/sweep_rank.h"
#include "views/plan_geometry.h"
#include "views/plot_axes.h"

namespace {

constexpr int LEFT = 54, RIGHT = 12, TOP = 30, BOTTOM = 36;
constexpr int PICK_PIXELS = 6; ///< how far from a point a click still takes it

} // namespace

FrontPlot::FrontPlot(int x, int y, int w, int h)
    : Fl_Widget(x, y, w, h), axis_label_(SWEEP_RANKS[0].axis) {
  box(FL_DOWN_BOX);
  color(FL_WHITE);
}

void FrontPlot::set(std::vector<Point> points, bool has_baseline, double baseline) {
  points_ = std::move(points);
  has_baseline_ = has_baseline;
  baseline_ = baseline;
  days_top_ = 1;
  // Rounded up so the line stays inside the plot: 1234.2 gives 1235. Both tops are at least 1, so
  // neither scale is empty.
  deaths_top_ = has_baseline ? std::max(1LL, std::llround(std::ceil(baseline))) : 1;
  for (const Point &p : points_) {
    days_top_ = std::max(days_top_, p.days);
    // The shown figure counts beside p95 because it can lie above the bar.
    deaths_top_ = std::max({deaths_top_, static_cast<long long>(p.p95), std::llround(std::ceil(p.shown))});
  }
  redraw();
}

void FrontPlot::axis_label(const char *label) {
  // Only the pointer is kept, and the text is translated at each drawing.
  axis_label_ = label;
  redraw();
}

int FrontPlot::x_of(int days) const { return x() + LEFT + axis_offset(days, days_top_, w() - LEFT - RIGHT); }

int FrontPlot::y_of(long long deaths) const {
  return y() + h() - BOTTOM - axis_offset(deaths, deaths_top_, h() - TOP - BOTTOM);
}

// Distance is the larger of the horizontal and vertical gaps. With a bar from y 100 to 140, a
// click 3 pixels aside at y 145 is 5 away and counts. Starting from PICK_PIXELS + 1 accepts
// exactly 6 and refuses 7; on a tie the earlier point wins.
int FrontPlot::point_at(int px, int py) const {
  int best = -1, best_d = PICK_PIXELS + 1;
  for (size_t i = 0; i < points_.size(); ++i) {
    const Point &p = points_[i];
    // the point, or anywhere along its bar
    const int top = std::min(y_of(p.p95), y_of(std::llround(p.shown)));
    // Smaller y is higher up, so p95 bounds the top and p5 the bottom, each widened to the shown
    // point if that lies outside the bar.
    const int bottom = std::max(y_of(p.p5), y_of(std::llround(p.shown)));
    const int dx = std::abs(px - x_of(p.days));
    const int dy = py < top ? top - py : py > bottom ? py - bottom : 0;
    if (std::max(dx, dy) < best_d) {
      best_d = std::max(dx, dy);
      best = static_cast<int>(i);
    }
  }
  return best;
}

void FrontPlot::draw() {
  draw_box();
  fl_push_clip(x() + 2, y() + 2, w() - 4, h() - 4);
  const int x0 = x_of(0), x1 = x_of(days_top_), y0 = y_of(0), y1 = y_of(deaths_top_);
  draw_plot_axes(x0, x1, y0, y1, deaths_top_, x() + 4, 10);
  fl_draw("0", x0 - 3, y0 + 13);
  char text[32];
  std::snprintf(text, sizeof text, "%d", days_top_);
  fl_draw(text, x1 - static_cast<int>(fl_width(text)), y0 + 13);
  fl_font(FL_HELVETICA, 11);
  fl_draw(_("Days of quarantine"), x0 + 30, y0 + 28);
  fl_draw(_(axis_label_), x() + 4, y() + 13);
  if (has_baseline_) {
    fl_color(BASELINE);
    fl_line_style(FL_DASH, 1);
    const int yb = y_of(std::llround(baseline_));
    fl_line(x0, yb, x1, yb);
    // Back to solid lines before the bars and steps are drawn.
    fl_line_style(0);
    fl_font(FL_HELVETICA, 10);
    // Ended at the axis' end, however long the translation.
    const char *label = _("no quarantine");
    fl_draw(label, x1 - static_cast<int>(fl_width(label)), yb - 3);
  }
  fl_color(POINT);
  for (size_t i = 0; i < points_.size(); ++i) {
    const Point &p = points_[i];
    const int px = x_of(p.days);
    fl_line(px, y_of(p.p5), px, y_of(p.p95));
    fl_line(px - 3, y_of(p.p5), px + 3, y_of(p.p5));
    fl_line(px - 3, y_of(p.p95), px + 3, y_of(p.p95));
    // Rounded as in point_at(), so the square sits where clicks look for it.
    const int py = y_of(std::llround(p.shown));
    fl_rectf(px - 3, py - 3, 7, 7);
    if (i > 0) // the front's steps
      fl_line(x_of(points_[i - 1].days), y_of(std::llround(points_[i - 1].shown)), px, py);
  }
  fl_pop_clip();
}

int FrontPlot::handle(int event) {
  if (event != FL_PUSH)
    return Fl_Widget::handle(event);
  const int i = point_at(Fl::event_x(), Fl::event_y());
  // Returning 0 leaves a click on empty space unhandled, so FLTK can offer it elsewhere.
  if (i < 0)
    return 0;
  // The cell is copied out first, so the callback may call set() and replace the points. The
  // widget itself must survive the callback, as clicked_ is reset afterwards.
  clicked_ = points_[i].cell;
  do_callback();
  clicked_ = -1;
  return 1;
}
