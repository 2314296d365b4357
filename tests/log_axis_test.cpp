/*
 * Checks the scale arithmetic of the log axis and the two strips without a window. A top value is
 * chosen first, then ticks and pixel positions are derived from it, so the tables pair plain
 * numbers with the expected result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "views/log_axis.h"
#include "views/strip.h"

// Height is shared in proportion to the logarithm: 10 of 1000 is one decade of three, so 300 / 3 =
// 100. Values below 1 and NAN give 0, values over the top give the full height, and a top of 1,
// whose logarithm is 0, also gives 0.
TEST(LogAxis, DecadesShareTheHeightAndSmallValuesLieOnTheAxis) {
  const struct {
    double v, top;
    int height;
    double y;
  } cases[] = {
      {1, 1000, 300, 0},    {10, 1000, 300, 100}, {100, 1000, 300, 200}, {1000, 1000, 300, 300},
      {0, 1000, 300, 0},    {0.5, 1000, 300, 0},  {-3, 1000, 300, 0},    {5000, 1000, 300, 300},
      {NAN, 1000, 300, 0},  {10, 1, 300, 0},
  };
  for (const auto &c : cases)
    EXPECT_NEAR(log_axis_y(c.v, c.top, c.height), c.y, 1e-9) << c.v << " of " << c.top;
  EXPECT_DOUBLE_EQ(log_axis_top(3), 10);
  // A top above 10 is kept as it is, not rounded up to a full decade.
  EXPECT_DOUBLE_EQ(log_axis_top(4.5e6), 4.5e6);
}

TEST(LogAxis, TwoAndFiveOnlyWhereThereIsRoom) {
  // Three decades in 300 pixels: 30 pixels from 1 to 2, room for them.
  EXPECT_EQ(log_axis_ticks(1000, 300, 14),
            (std::vector<double>{1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}));
  // Seven decades in 140 pixels: 6 pixels from 1 to 2, decades only.
  EXPECT_EQ(log_axis_ticks(4.5e6, 140, 14),
            (std::vector<double>{1, 10, 100, 1000, 1e4, 1e5, 1e6}));
  // The top need not be a tick: 50 would lie above 30, so the list ends at 20.
  EXPECT_EQ(log_axis_ticks(30, 300, 14), (std::vector<double>{1, 2, 5, 10, 20}));
  EXPECT_TRUE(log_axis_ticks(1, 300, 14).empty());
  EXPECT_TRUE(log_axis_ticks(100, 0, 14).empty());
}

// NAN entries are skipped, and an empty list gives the minimum of 2.
TEST(RStrip, ScaleReachesTwoOrTheLargestRUpToFour) {
  EXPECT_DOUBLE_EQ(r_strip_top({NAN, 0.5, 1.2}), 2);
  EXPECT_DOUBLE_EQ(r_strip_top({NAN, 2.2, 1.2}), 2.5);
  EXPECT_DOUBLE_EQ(r_strip_top({NAN, 9.0, 1.2}), 4);
  EXPECT_DOUBLE_EQ(r_strip_top({}), 2);
}

// Bounds go outward to 1, 2 or 5 times a power of ten: -730 gives -1000, 15 gives 20. Zero stays
// inside even when the whole band is positive, and a band without extent gives -1 to 1.
TEST(DifferenceStrip, ScaleHoldsZeroAndTheBandRoundedOutward) {
  const struct {
    std::vector<double> lo, hi;
    double low, high;
  } cases[] = {
      {{-730, -120}, {-40, 15}, -1000, 20},
      {{-3, -2}, {-1, -1}, -5, 0},
      {{4, 11}, {19, 200}, 0, 200},
      {{0, 0}, {0, 0}, -1, 1},
      {{}, {}, -1, 1},
      {{NAN, -0.5}, {NAN, 1e6 + 1}, -0.5, 2e6},
  };
  for (const auto &c : cases) {
    double low = 0, high = 0;
    difference_scale(c.lo, c.hi, low, high);
    EXPECT_DOUBLE_EQ(low, c.low);
    EXPECT_DOUBLE_EQ(high, c.high);
  }
  // The low end lies at the larger y, as y grows downward; 5000 is held at the top edge.
  EXPECT_DOUBLE_EQ(strip_y(-1000, -1000, 20, 100, 200), 200);
  EXPECT_DOUBLE_EQ(strip_y(0, -1000, 1000, 100, 200), 150);
  EXPECT_DOUBLE_EQ(strip_y(5000, -1000, 1000, 100, 200), 100);
}
