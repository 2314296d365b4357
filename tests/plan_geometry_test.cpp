/*
 * Checks the arithmetic behind the plan's drawings without opening a window. Cell rectangles and
 * the pixel lookup are tested as inverses of each other, the colour scale at its ends and for
 * rising lightness, and the axis helpers on small worked numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "views/plan_geometry.h"

TEST(PlanGeometry, EveryPixelOfTheGridIsInTheCellWhoseRectangleHoldsIt) {
  // 600 pixels do not divide evenly by 37 columns, so cell widths must differ; the last layout
  // gives each cell exactly one pixel.
  const HeatLayout layouts[] = {{10, 20, 600, 400, 37, 18}, {0, 0, 7, 5, 3, 4}, {5, 5, 100, 30, 1, 1},
                                {3, 4, 37, 18, 37, 18}};
  for (const HeatLayout &l : layouts) {
    int area = 0;
    for (int col = 0; col < l.cols; ++col)
      for (int row = 0; row < l.rows; ++row) {
        int x, y, w, h;
        heat_cell_rect(l, col, row, x, y, w, h);
        area += w * h;
        for (int px = x; px < x + w; ++px)
          for (int py = y; py < y + h; ++py) {
            int c = -1, r = -1;
            ASSERT_TRUE(heat_cell_at(l, px, py, c, r));
            ASSERT_EQ(c, col) << px << "," << py;
            ASSERT_EQ(r, row) << px << "," << py;
          }
      }
    EXPECT_EQ(area, l.w * l.h); // the cells tile the grid
    int c, r;
    EXPECT_FALSE(heat_cell_at(l, l.x - 1, l.y, c, r));
    EXPECT_FALSE(heat_cell_at(l, l.x, l.y + l.h, c, r));
    // row 0 is at the bottom
    EXPECT_TRUE(heat_cell_at(l, l.x, l.y + l.h - 1, c, r));
    EXPECT_EQ(r, 0);
  }
}

TEST(PlanGeometry, ViridisRunsFromDarkBlueToYellowGettingLighter) {
  EXPECT_EQ(viridis(0), 0x440154u);
  EXPECT_EQ(viridis(1), 0xfde725u);
  EXPECT_EQ(viridis(0.5), 0x21918cu);
  EXPECT_EQ(viridis(-3), viridis(0));
  EXPECT_EQ(viridis(7), viridis(1));
  EXPECT_EQ(viridis(NAN), viridis(0));
  // perceived lightness rises all the way
  double last = -1;
  for (int i = 0; i <= 100; ++i) {
    const unsigned c = viridis(i / 100.0);
    const double light = 0.2126 * (c >> 16) + 0.7152 * ((c >> 8) & 0xff) + 0.0722 * (c & 0xff);
    EXPECT_GT(light, last) << i;
    last = light;
  }
}

TEST(PlanGeometry, ScalesAndLabels) {
  EXPECT_EQ(scale_position(5, 0, 10), 0.5);
  // An empty range gives 0 instead of dividing by zero.
  EXPECT_EQ(scale_position(7, 7, 7), 0);
  EXPECT_EQ(axis_offset(50, 100, 300), 150);
  EXPECT_EQ(axis_offset(50, 0, 300), 0);
  // Every second label has 2 * 16.2 = 32.4 pixels, enough for 26 but not for 40, which needs every
  // third (48.6).
  EXPECT_EQ(label_every(37, 16.2, 26), 2);
  EXPECT_EQ(label_every(37, 16.2, 40), 3);
  EXPECT_EQ(label_every(3, 100, 26), 1);
}
