/*
 * Paints a sweep as a grid of coloured cells with axes, legend and mark key, and turns pointer
 * events into cell indices. Drawing and hit testing both take their geometry from layout(), so the
 * cell under the pointer is the one painted there. The setters only store a value and ask for a
 * redraw; draw() works out the colour scale afresh from the finished cells. handle() sets the
 * hovered or clicked cell before running the widget's callback, whose owner reads it back through
 * hovered() and clicked(). Cell 0 is the baseline and has no place in the grid.
 */
#include "views/heat_map.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/sweep.h"
#include "i18n/i18n.h"
#include "views/calendar.h"

namespace {

// Margins: length labels on the left, start labels and the axis' name
// below, the legend on the right.
constexpr int LEFT = 44, RIGHT = 86, TOP = 10, BOTTOM = 36;
constexpr int LEGEND_W = 14;

// FLTK keeps an RGB colour in the upper three bytes; a zero low byte tells it from a palette
// index. 0x440154 becomes 0x44015400.
Fl_Color colour_of(unsigned rgb) { return static_cast<Fl_Color>(rgb << 8); }

} // namespace

HeatMap::HeatMap(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) {
  box(FL_DOWN_BOX);
  color(FL_WHITE);
}

// The pointer is kept, not owned, so the sweep must outlive its display here. The hovered index
// belonged to the old grid and is dropped without a callback.
void HeatMap::set_sweep(const Sweep *sweep) {
  sweep_ = sweep;
  hovered_ = -1;
  redraw();
}

void HeatMap::set_rank(SweepRank rank) {
  rank_ = rank;
  redraw();
}

void HeatMap::set_dates(bool dated, int day0) {
  dated_ = dated;
  day0_ = day0;
  redraw();
}

HeatLayout HeatMap::layout() const {
  // The floor of 1 keeps the grid's size positive in a widget smaller than its margins. A width of
  // 200 leaves 200 - 44 - 86 = 70 pixels.
  HeatLayout l{x() + LEFT, y() + TOP, std::max(1, w() - LEFT - RIGHT), std::max(1, h() - TOP - BOTTOM),
               0, 0};
  if (sweep_) {
    l.cols = sweep_->settings().starts.count();
    l.rows = sweep_->settings().lengths.count();
  }
  return l;
}

int HeatMap::cell_at(int px, int py) const {
  int col, row;
  if (!sweep_ || !heat_cell_at(layout(), px, py, col, row))
    return -1;
  return sweep_->index(col, row);
}

bool HeatMap::scale(long long &lo, long long &hi) const {
  bool any = false;
  // Starts at 1 so that the baseline does not stretch the scale. With nothing finished, lo and hi
  // keep the caller's values.
  for (int i = 1; sweep_ && i < sweep_->cells(); ++i)
    if (sweep_->finished(i)) {
      const long long v = std::llround(ranked_deaths(sweep_->cell(i).deceased, rank_));
      lo = any ? std::min(lo, v) : v;
      hi = any ? std::max(hi, v) : v;
      any = true;
    }
  return any;
}

// The range test comes before any cell is read, and an unfinished baseline leaves no cell marked.
bool HeatMap::marked(int i) const {
  return sweep_ && i > 0 && i < sweep_->cells() && sweep_->finished(0) && sweep_->finished(i) &&
         escape_share(sweep_->cell(0), sweep_->cell(i)) > ESCAPE_MARK_SHARE;
}

void HeatMap::mark_rect(int x, int y, int w, int h, int &mx, int &my, int &mw, int &mh) {
  // A square in the cell's top right corner, small beside the cell's colour.
  const int side = std::max(3, std::min(10, std::min(w, h) / 2));
  // The minimum side of 3 may exceed a tiny cell, so it is cut again: a 40 x 30 cell gets 10, an 8
  // x 8 cell 4, a 4 x 2 cell 2.
  mw = mh = std::min(side, std::min(w, h));
  mx = x + w - mw;
  my = y;
}

void HeatMap::draw() {
  draw_box();
  if (!sweep_)
    return;
  const HeatLayout l = layout();
  long long lo = 0, hi = 0;
  const bool any = scale(lo, hi);
  for (int col = 0; col < l.cols; ++col)
    for (int row = 0; row < l.rows; ++row) {
      const int i = sweep_->index(col, row);
      int cx, cy, cw, ch;
      heat_cell_rect(l, col, row, cx, cy, cw, ch);
      const bool done = sweep_->finished(i);
      const double v = done ? ranked_deaths(sweep_->cell(i).deceased, rank_) : 0;
      fl_color(done ? colour_of(viridis(scale_position(v, lo, hi))) : PENDING);
      fl_rectf(cx, cy, cw, ch);
      if (marked(i)) {
        int mx, my, mw, mh;
        mark_rect(cx, cy, cw, ch, mx, my, mw, mh);
        fl_color(ESCAPE);
        fl_rectf(mx, my, mw, mh);
      }
    }
  // Drawn after the whole grid, so that no neighbouring cell paints over the outline.
  if (hovered_ > 0) {
    // Undoes the numbering from 1, column by column, and must stay in step with the sweep's
    // index(). With 5 rows, cell 13 gives column 12 / 5 = 2 and row 12 % 5 = 2.
    const int col = (hovered_ - 1) / l.rows, row = (hovered_ - 1) % l.rows;
    int cx, cy, cw, ch;
    heat_cell_rect(l, col, row, cx, cy, cw, ch);
    fl_color(FL_RED);
    fl_rect(cx, cy, cw, ch);
  }
  draw_axes(l);
  // Without a finished cell lo and hi mean nothing, so the legend is left out; the mark key needs
  // neither.
  if (any)
    draw_legend(l, lo, hi);
  draw_mark_key(l);
}

void HeatMap::draw_axes(const HeatLayout &l) {
  const SweepSettings &s = sweep_->settings();
  fl_color(FL_BLACK);
  fl_font(FL_HELVETICA, 10);
  char text[32];
  // Dates are wider than day numbers, hence 40 pixels a label instead of 26.
  const int every_col = label_every(l.cols, static_cast<double>(l.w) / l.cols, dated_ ? 40 : 26);
  for (int col = 0; col < l.cols; col += every_col) {
    int cx, cy, cw, ch;
    heat_cell_rect(l, col, 0, cx, cy, cw, ch);
    if (dated_)
      format_date(day0_ + s.starts.at(col), false, text, sizeof text);
    else
      std::snprintf(text, sizeof text, "%d", s.starts.at(col));
    fl_line(cx + cw / 2, l.y + l.h, cx + cw / 2, l.y + l.h + 3);
    fl_draw(text, cx + cw / 2 - static_cast<int>(fl_width(text)) / 2, l.y + l.h + 13);
  }
  const int every_row = label_every(l.rows, static_cast<double>(l.h) / l.rows, 13);
  for (int row = 0; row < l.rows; row += every_row) {
    int cx, cy, cw, ch;
    heat_cell_rect(l, 0, row, cx, cy, cw, ch);
    std::snprintf(text, sizeof text, "%d", s.lengths.at(row));
    fl_line(l.x - 3, cy + ch / 2, l.x, cy + ch / 2);
    fl_draw(text, l.x - 5 - static_cast<int>(fl_width(text)), cy + ch / 2 + 4);
  }
  fl_font(FL_HELVETICA, 11);
  fl_draw(dated_ ? _("Quarantine start (date)") : _("Quarantine start (day)"), l.x, l.y + l.h + 28);
  // Turned by 90 degrees the text runs upwards from its starting point, so it starts 30 pixels
  // below the middle.
  fl_draw(90, _("Length (days)"), x() + 12, l.y + l.h / 2 + 30);
}

void HeatMap::draw_legend(const HeatLayout &l, long long lo, long long hi) {
  const int lx = l.x + l.w + 10;
  for (int py = 0; py < l.h; ++py) {
    // The top row gets 1.0 and the bottom row 0.0, matching hi and lo beside them. The divisor's
    // floor of 1 covers a legend one pixel high.
    fl_color(colour_of(viridis(1.0 - static_cast<double>(py) / std::max(1, l.h - 1))));
    fl_xyline(lx, l.y + py, lx + LEGEND_W - 1);
  }
  fl_color(FL_BLACK);
  fl_rect(lx, l.y, LEGEND_W, l.h);
  fl_font(FL_HELVETICA, 10);
  char text[32];
  std::snprintf(text, sizeof text, "%s", grouped(hi).c_str());
  fl_draw(text, lx + LEGEND_W + 3, l.y + 8);
  std::snprintf(text, sizeof text, "%s", grouped(lo).c_str());
  fl_draw(text, lx + LEGEND_W + 3, l.y + l.h);
  fl_draw(_("deaths"), lx + LEGEND_W + 3, l.y + l.h / 2 - 2);
  fl_draw(_(SWEEP_RANKS[static_cast<int>(rank_)].legend), lx + LEGEND_W + 3, l.y + l.h / 2 + 10);
}

// Under the legend: the mark and what it means.
void HeatMap::draw_mark_key(const HeatLayout &l) {
  const int lx = l.x + l.w + 10, ky = l.y + l.h + 8;
  fl_color(ESCAPE);
  fl_rectf(lx + 3, ky, 8, 8);
  fl_color(FL_BLACK);
  fl_font(FL_HELVETICA, 10);
  fl_draw(_("escapes"), lx + 14, ky + 8);
  char text[32];
  // Adding 0.5 rounds where the cast alone would truncate: 0.29 * 100 can come out just under 29.
  std::snprintf(text, sizeof text, _("in > %d %%"), static_cast<int>(ESCAPE_MARK_SHARE * 100 + 0.5));
  fl_draw(text, lx + 14, ky + 20);
}

int HeatMap::handle(int event) {
  switch (event) {
  case FL_ENTER:
    // FLTK sends move events only to a widget that accepted the enter event.
    return 1;
  case FL_MOVE:
  case FL_LEAVE: {
    const int cell = event == FL_MOVE ? cell_at(Fl::event_x(), Fl::event_y()) : -1;
    // Moves within one cell stay silent; the callback runs only when the cell changes, unfinished
    // cells included.
    if (cell != hovered_) {
      hovered_ = cell;
      redraw();
      do_callback();
    }
    return 1;
  }
  case FL_PUSH: {
    const int cell = cell_at(Fl::event_x(), Fl::event_y());
    // cell_at() gives -1 without a sweep, so the first test also guards the pointer.
    if (cell < 0 || !sweep_->finished(cell))
      return 0;
    // Set only around the callback, which lets the owner tell a click from a change of hover.
    clicked_ = cell;
    do_callback();
    clicked_ = -1;
    return 1;
  }
  default:
    return Fl_Widget::handle(event);
  }
}
