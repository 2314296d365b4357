// The curve plot drawn offscreen at window sizes and zooms a user reaches.
#include <gtest/gtest.h>

#include <FL/Fl_Image_Surface.H>
#include <FL/fl_draw.H>

#include "app_test_support.h"
#include "views/curve_widget.h"
#include "views/calendar.h"
#include "views/curve_toggles.h"
#include "views/r_strip.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr Fl_Color BLUE = 0x0000FF00;
const Fl_Color only_blue[1] = {BLUE};

bool is_blue(unsigned rgb) {
  return (rgb & 0xFF) > 0xC0 && ((rgb >> 8) & 0xFF) < 0x60 && (rgb >> 16) < 0x60;
}

// Curve-coloured pixels in [x0, x1) x [y0, y1).
int blue_pixels(const Pixels &p, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      n += is_blue(p.at(x, y));
  return n;
}

} // namespace

// At a plot height not divisible by 5 (a window of 640 x 352: 312 pixels)
// the value labels are the exact fractions of the top value, rounded: the
// widget's labels match the same figures printed on a blank surface.
TEST(CurvePlot, ValueLabelsAreFractionsOfTheTopValue) {
  app();
  static int counts[3] = {0, 19443, 19443};
  static int *series[1] = {counts};
  CurveWidget plot(0, 0, 640, 352);
  plot.set_data(series, 1, 3, only_blue);
  const Pixels drawn = draw_offscreen(&plot);

  const PlotFrame frame = curve_frame(0, 0, 640, 352, 3, plot.yscale, curve_label_width);
  const int top = frame.y_axis - frame.top, m = frame.left;
  const int expected[5] = {19443, 15554, 11666, 7777, 3889};
  Fl_Image_Surface surface(640, 352);
  Fl_Surface_Device::push_current(&surface);
  fl_color(FL_WHITE);
  fl_rectf(0, 0, 640, 352);
  fl_font(FL_HELVETICA, 10);
  fl_color(FL_FOREGROUND_COLOR);
  for (int k = 0; k < 5; ++k)
    print(FL_HELVETICA, 10, -(m - 16), 10 + k * top / 5 + 4, "%d", expected[k]);
  const Pixels reference = surface_pixels(surface);
  Fl_Surface_Device::pop_current();

  for (int k = 0; k < 5; ++k) {
    const int ty = 10 + k * top / 5;
    int differ = 0;
    for (int y = ty - 9; y <= ty + 5; ++y)
      for (int x = 0; x < m - 12; ++x)
        differ += drawn.at(x, y) != reference.at(x, y);
    EXPECT_EQ(differ, 0) << "label " << k << " should read " << expected[k];
  }
}

// Zoomed in on a small department, then showing a series a hundred thousand
// times larger: the points far above the plot must not come back as lines
// across it. Days 0..49 are 0, days 50..99 far above the top.
TEST(CurvePlot, PointsFarOutsideThePlotDrawOnlyWhatCrossesIt) {
  app();
  static int counts[100];
  for (int j = 0; j < 100; ++j)
    counts[j] = j < 50 ? 0 : 1000000 + 37 * j;
  static int *series[1] = {counts};
  CurveWidget plot(0, 0, 640, 350);
  plot.set_data(series, 1, 100, only_blue);
  plot.autoscale = false;
  plot.yscale = 49.6f; // "-" pressed four times on a plot of 100 people
  const Pixels p = draw_offscreen(&plot);

  const PlotFrame frame = curve_frame(0, 0, 640, 350, 100, plot.yscale, curve_label_width);
  const int base = frame.y_axis, m = frame.left;
  const float dx = frame.dx;
  const int rise = m + static_cast<int>(49 * dx);
  EXPECT_GT(blue_pixels(p, m + 2, base - 1, rise - 2, base + 1), rise - m - 8)
      << "the days at 0 lie on the axis";
  EXPECT_GT(blue_pixels(p, rise - 1, 12, rise + 3, base - 2), base - 20)
      << "the rise crosses the plot";
  EXPECT_EQ(blue_pixels(p, rise + 4, 0, 640, 350), 0) << "nothing else crosses it";
  EXPECT_EQ(blue_pixels(p, 0, 0, rise - 1, base - 2), 0);
}

// The plot draws its own copy: the array it was handed may change after.
TEST(CurvePlot, KeepsACopyOfTheSeriesItIsHanded) {
  app();
  int counts[100];
  for (int j = 0; j < 100; ++j)
    counts[j] = j;
  const int *series[1] = {counts};
  CurveWidget plot(0, 0, 640, 350);
  plot.set_data(series, 1, 100, only_blue);
  const Pixels drawn = draw_offscreen(&plot);
  std::fill(counts, counts + 100, 7);
  EXPECT_TRUE(draw_offscreen(&plot).rgb == drawn.rgb);
  ASSERT_EQ(plot.val.size(), 1u);
  EXPECT_EQ(plot.val[0][99], 99);
  EXPECT_EQ(plot.vmax, 99);
}

// A zigzag from 0 to the top every day covers the plot: it passes under the
// title, the toggles and the R strip's label, and none of them is crossed.
TEST(CurvePlot, TheTitleTheTogglesAndTheStripLabelStandOnWhite) {
  app();
  static int counts[200];
  for (int j = 0; j < 200; ++j)
    counts[j] = j % 2 ? 100000 : 0;
  static int *series[1] = {counts};
  CurveWidget plot(0, 0, 700, 450);
  plot.set_data(series, 1, 200, only_blue);
  std::snprintf(plot.name, sizeof plot.name, "FRANCE");
  // R(t) level with the middle of the strip's label "R(t)" (the strip reads 0 to 2).
  const int strip_top = 450 - r_strip_height(450) + 6, strip_bottom = 450 - 8;
  plot.show_r = true;
  plot.r_eff.assign(200, 2 * (1 - 5.0 / (strip_bottom - strip_top)));
  const Pixels p = draw_offscreen(&plot);

  fl_font(FL_COURIER_BOLD, 14);
  const int title_w = static_cast<int>(fl_width("FRANCE"));
  EXPECT_EQ(blue_pixels(p, 700 - 20 - title_w, 8, 680, 21), 0) << "the title";
  fl_font(FL_HELVETICA, 10);
  int text_w[NB_TOGGLES];
  for (int i = 0; i < NB_TOGGLES; ++i)
    text_w[i] = static_cast<int>(fl_width(toggle_labels[i]));
  ToggleBox boxes[NB_TOGGLES];
  toggle_boxes(0, 0, 700, text_w, boxes);
  EXPECT_EQ(blue_pixels(p, boxes[0].x, boxes[0].y, boxes[NB_TOGGLES - 1].x + boxes[NB_TOGGLES - 1].w,
                        boxes[0].y + boxes[0].h),
            0)
      << "the toggles";
  EXPECT_GT(blue_pixels(p, 100, 60, 600, 200), 1000) << "the curve covers the plot";
  // The R strip's line, purple as the label, does not run through the label:
  // no row of the label's box is purple from end to end.
  const PlotFrame frame = curve_frame(0, 0, 700, 450 - r_strip_height(450), 200, plot.yscale,
                                      curve_label_width);
  fl_font(FL_HELVETICA_BOLD, 11);
  const int label_x = frame.left + 6, label_w = static_cast<int>(fl_width("R(t)"));
  int line_rows = 0, crossed_rows = 0;
  for (int y = strip_top; y < strip_bottom; ++y) {
    int purple = 0, beside = 0;
    for (int x = label_x; x < label_x + label_w; ++x)
      purple += p.at(x, y) == 0x800080;
    for (int x = label_x + label_w + 10; x < label_x + label_w + 60; ++x)
      beside += p.at(x, y) == 0x800080;
    line_rows += beside == 50;
    crossed_rows += purple == label_w;
  }
  EXPECT_GE(line_rows, 1) << "the R line beside the label";
  EXPECT_EQ(crossed_rows, 0) << "the R line across its label";
}

// Dates from 01/09/2020 over 300 days: the first label carries its year, as
// printed on a blank surface.
TEST(CurvePlot, ADatedAxisIntoASecondYearShowsTheYear) {
  app();
  CurveWidget plot(0, 0, 700, 400);
  plot.set_data(rising_series(300), 1, 300, only_blue);
  plot.layers.dated = true;
  plot.layers.date0 = days_from_civil(2020, 9, 1);
  const Pixels drawn = draw_offscreen(&plot);
  const PlotFrame frame = curve_frame(0, 0, 700, 400, 300, plot.yscale, curve_label_width);
  const Pixels reference = painted_on_white(700, 400, [&] {
    fl_color(FL_FOREGROUND_COLOR);
    print(FL_HELVETICA, 10, frame.left - 5, frame.y_axis + 22, "%s", "01/09/2020");
  });
  const int label_w = curve_label_width("01/09/2020");
  int differ = 0;
  for (int y = frame.y_axis + 12; y < frame.y_axis + 25; ++y)
    for (int x = frame.left - 5; x < frame.left - 5 + label_w; ++x)
      differ += drawn.at(x, y) != reference.at(x, y);
  EXPECT_EQ(differ, 0);
}
