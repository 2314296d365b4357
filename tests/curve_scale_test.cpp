// The curve window read on any scale: the log scale, the R strip and the
// shown state alone, each switched by its key and its corner toggle.
#include <gtest/gtest.h>

#include <FL/fl_draw.H>

#include <cmath>
#include <vector>

#include "app/commands.h"
#include "app/start_date.h"
#include "app_test_support.h"
#include "views/curve_widget.h"
#include "views/log_axis.h"
#include "views/map_widget.h"
#include "views/r_strip.h"

namespace {

// FLTK packs colours as 0xRRGGBB00, while the pixels read back are 0xRRGGBB; is_blue therefore
// looks for blue in the lowest byte.
constexpr Fl_Color BLUE = 0x0000FF00, RED = 0xFF000000;

bool is_blue(unsigned rgb) {
  return (rgb & 0xFF) > 0xC0 && ((rgb >> 8) & 0xFF) < 0x60 && (rgb >> 16) < 0x60;
}

// Rows of column x holding a blue pixel, top to bottom.
std::vector<int> blue_rows(const Pixels &p, int x) {
  // Rows are added in rising order, so front() is the highest blue pixel on screen and back() the
  // lowest.
  std::vector<int> rows;
  for (int y = 0; y < p.h; ++y)
    if (is_blue(p.at(x, y)))
      rows.push_back(y);
  return rows;
}

} // namespace

TEST(CurveScale, LogScalePutsEachDecadeAtItsShareOfTheHeight) {
  app();
  // 1, 10, 100, ... 10^6 on days 0..6, flat between: a staircase.
  static int counts[70];
  // Integer division makes the steps: days 0 to 9 hold 1, days 10 to 19 hold 10, days 60 to 69
  // hold 1000000.
  for (int j = 0; j < 70; ++j)
    counts[j] = static_cast<int>(std::pow(10, j / 10));
  static int *series[1] = {counts};
  static const Fl_Color blue[1] = {BLUE};
  CurveWidget plot(0, 0, 640, 350);
  plot.set_data(series, 1, 70, blue);
  plot.keyboard('L');
  ASSERT_TRUE(plot.log_scale);
  const Pixels p = draw_offscreen(&plot);
  // The frame is worked out apart from the widget, from the 310 pixels of plot height in a
  // 350-pixel window and the top value of 1000000.
  const PlotFrame f = curve_frame(0, 0, 640, 350, 70, curve_autoscale(310, 1000000),
                                  curve_label_width);
  const int height = f.y_axis - f.top;
  for (int decade = 1; decade <= 6; ++decade) {
    // The middle of each step, such as day 25 for 100, where the curve is flat on both sides and
    // the column meets only the level line.
    const int x = static_cast<int>(f.x0 + (decade * 10 + 5) * f.dx);
    const double expected = f.y_axis - log_axis_y(std::pow(10, decade), 1e6, height);
    const std::vector<int> rows = blue_rows(p, x);
    ASSERT_FALSE(rows.empty()) << "decade " << decade;
    // The mean of the first and last blue rows is the centre of the line whatever its thickness.
    EXPECT_NEAR((rows.front() + rows.back()) / 2.0, expected, 2.0) << "decade " << decade;
  }
  // The key again: linear, where the first decades lie flat on the axis.
  plot.keyboard('l');
  EXPECT_FALSE(plot.log_scale);
  const Pixels linear = draw_offscreen(&plot);
  // Day 35 holds 1000, which on a linear scale up to 1000000 is 0.31 of 310 pixels' worth, under
  // one pixel above the axis.
  const std::vector<int> rows = blue_rows(linear, static_cast<int>(f.x0 + 35 * f.dx));
  ASSERT_FALSE(rows.empty());
  EXPECT_GE(rows.front(), f.y_axis - 3);
}

TEST(CurveScale, CornerTogglesSwitchAsTheKeysDo) {
  UData *ud = app();
  pick("&Simulation/&Restart");
  curve_cb(ud->map, -1, 1, -1);
  CurveWidget *plot = ud->curve;
  EXPECT_FALSE(plot->log_scale);
  EXPECT_FALSE(plot->show_r);
  EXPECT_FALSE(plot->state_only);
  // fl_width measures in the current font, so the font must be set first or the boxes computed
  // here would not be where the widget puts its own.
  fl_font(FL_HELVETICA, 10);
  int text_w[NB_TOGGLES];
  for (int i = 0; i < NB_TOGGLES; ++i)
    text_w[i] = static_cast<int>(fl_width(toggle_labels[i]));
  ToggleBox boxes[NB_TOGGLES];
  toggle_boxes(0, 0, plot->w(), text_w, boxes);
  // Each press lands 3 pixels right of and 5 below the box's corner.
  for (int t = 0; t < NB_TOGGLES; ++t)
    plot->button_pressed(FL_LEFT_MOUSE, boxes[t].x + 3, boxes[t].y + 5);
  EXPECT_TRUE(plot->log_scale);
  EXPECT_TRUE(plot->show_r);
  EXPECT_TRUE(plot->state_only);
  plot->keyboard('R');
  EXPECT_FALSE(plot->show_r);
  // A press elsewhere switches nothing.
  plot->button_pressed(FL_LEFT_MOUSE, plot->w() / 2, plot->h() / 2);
  EXPECT_TRUE(plot->log_scale);
  // R was already switched off by its key, so these two leave all three toggles off again.
  plot->toggle(TOGGLE_LOG);
  plot->toggle(TOGGLE_STATE);
}

TEST(CurveScale, RStripFollowsTheRunAndCrossesOne) {
  UData *ud = app();
  pick("&Simulation/&Deterministic ");
  curve_cb(ud->map, -1, 1, -1);
  CurveWidget *plot = ud->curve;
  ASSERT_EQ(static_cast<int>(plot->r_eff.size()), plot->npt);
  EXPECT_TRUE(std::isnan(plot->r_eff[0]));
  // Both start beyond the values expected, so the first real R replaces them. NaN marks a day
  // without an R, as day 0 is.
  double lo = 10, hi = 0;
  for (double r : plot->r_eff)
    if (!std::isnan(r)) {
      lo = std::min(lo, r);
      hi = std::max(hi, r);
    }
  EXPECT_LT(lo, 1.0);
  EXPECT_GT(hi, 1.0);
  // Drawn: purple pixels in the strip under the curves, none without it.
  auto purple_in_strip = [&] {
    const Pixels p = draw_offscreen(plot);
    int n = 0;
    for (int y = p.h - r_strip_height(p.h); y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        const unsigned c = p.at(x, y);
        n += (c >> 16) > 0x60 && ((c >> 8) & 0xff) < 0x30 && (c & 0xff) > 0x60;
      }
    return n;
  };
  EXPECT_EQ(purple_in_strip(), 0);
  plot->keyboard('r');
  EXPECT_GT(purple_in_strip(), 100);
  plot->keyboard('r');
  // The recorded statistics have no R.
  pick("&View/&Real stats");
  curve_cb(ud->map, -1, 1, -1);
  EXPECT_TRUE(plot->r_eff.empty());
}

TEST(CurveScale, ThisStateOnlyDrawsAndFitsTheShownState) {
  app();
  static int big[10] = {0, 100, 1000, 5000, 10000, 50000, 100000, 200000, 300000, 400000};
  static int small[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 40};
  static int *series[2] = {big, small};
  static const Fl_Color two[2] = {RED, BLUE};
  CurveWidget plot(0, 0, 640, 350);
  plot.set_data(series, 2, 10, two);
  plot.shown_state = 1;
  plot.toggle(TOGGLE_STATE);
  const Pixels p = draw_offscreen(&plot);
  int red = 0;
  // Starts at row 40 and column 60 to look at the plot and not at what stands along its top and
  // left edges.
  for (int y = 40; y < p.h; ++y)
    for (int x = 60; x < p.w; ++x) {
      const unsigned c = p.at(x, y);
      red += (c >> 16) > 0xC0 && ((c >> 8) & 0xff) < 0x60 && (c & 0xff) < 0x60;
    }
  EXPECT_EQ(red, 0) << "the other state is not drawn";
  // The small series fills the plot: its last day near the top.
  const PlotFrame f = curve_frame(0, 0, 640, 350, 10, plot.yscale, curve_label_width);
  // Day 9 is the last point, so the column just before it meets the line almost at its full
  // height.
  const std::vector<int> rows = blue_rows(p, static_cast<int>(f.x0 + 9 * f.dx) - 1);
  ASSERT_FALSE(rows.empty());
  EXPECT_LT(rows.front(), f.top + 20);
}

TEST(CurveScale, TheAxisSpansALongerReferenceOrRecordedDotsAtTheRunsEnd) {
  static int values[400];
  static int *series[1] = {values};
  CurveLayers l;
  EXPECT_EQ(l.span(120), 120) << "nothing else drawn";
  l.ref = copied_series(series, 1, 400);
  // The copy holds 400 days, but it is ref_npt that counts: 300 in the span below.
  l.ref_npt = 300;
  l.run_days = 200;
  EXPECT_EQ(l.span(100), 100) << "the slider before the run's end";
  EXPECT_EQ(l.span(200), 300);
  l.recorded.assign(values, values + 118);
  l.recorded_day0 = 250;
  // The dots start on day 250 and there are 118 of them, so the axis needs 250 + 118 = 368 days,
  // more than the reference's 300.
  EXPECT_EQ(l.span(200), 368);
  l.ref_npt = 150;
  l.recorded.clear();
  EXPECT_EQ(l.span(200), 200) << "a shorter reference";
}

TEST(CurveScale, RecordedDaysReadDatesWhenRunsDo) {
  UData *ud = app();
  pick("&View/&Real stats");
  curve_cb(ud->map, -1, 1, -1);
  EXPECT_FALSE(ud->curve->layers.dated);
  ASSERT_TRUE(set_start_date(ud, "01/03/2020"));
  // The layers take up the new start date when the curves are opened again.
  curve_cb(ud->map, -1, 1, -1);
  ASSERT_TRUE(ud->curve->layers.dated);
  char label[16];
  // Day 0 reads 18/03 and not the 01/03 just set: recorded days keep their own dates, and the
  // start date only turns dates on. 117 days later is 13/07.
  tick_label(ud->curve->layers, 0, label, sizeof label);
  EXPECT_STREQ(label, "18/03");
  tick_label(ud->curve->layers, 117, label, sizeof label);
  EXPECT_STREQ(label, "13/07");
}
