#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "model/territory.h"
#include "views/curve_geometry.h"
#include "views/curve_layers.h"
#include "views/map_geometry.h"

TEST(MapGeometry, DiscColourBands) {
  struct Case {
    int v;
    unsigned colour;
  } cases[] = {{1, 0xc0e0ff00},     {9, 0xc0e0ff00},     {10, 0x00fff000},   {99, 0x00fff000},
               {100, 0xd0ff0000},   {499, 0xd0ff0000},   {500, 0xffb00000},  {949, 0xffb00000},
               {950, 0xff600000},   {9999, 0xff600000},  {10000, 0xdf000000}, {5000000, 0xdf000000}};
  for (const Case &c : cases)
    EXPECT_EQ(disc_colour(c.v), c.colour) << c.v;
}

TEST(MapGeometry, AnchorsUseThousandthsOfTheDrawing) {
  const Dept &ain = depts[0]; // x 783, y 562, dx 10
  const MapPoint a = label_anchor(ain, 0, 0, 822, 825);
  EXPECT_EQ(a.x, (783 + 10) * 822 / 1000);
  EXPECT_EQ(a.y, 562 * 825 / 1000);
  const MapPoint c = disc_centre(ain, 5, 7, 822, 825);
  EXPECT_EQ(c.x, 5 + 783 * 822 / 1000);
  EXPECT_EQ(c.y, 7 + 562 * 825 / 1000);
}

// A 20 x 20 raster: left half Ain, right half Aisne, a white border column at
// x = 10, and black below y = 15.
class PressRaster : public ::testing::Test {
protected:
  static constexpr int W = 20, H = 20;
  std::vector<unsigned char> px = std::vector<unsigned char>(W * H * 4);
  MapRaster raster() const { return {px.data(), W, H, 4, W, H}; }
  void SetUp() override {
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const int c = y >= 15 ? 0 : x == 10 ? 0xFFFFFF : x < 10 ? depts[0].couleur : depts[1].couleur;
        unsigned char *p = &px[(y * W + x) * 4];
        p[0] = c >> 16;
        p[1] = (c >> 8) & 0xFF;
        p[2] = c & 0xFF;
        p[3] = 255;
      }
  }
  int hit(int x, int y, int w = W, int h = H) const {
    return department_of_colour(press_colour(raster(), x, y, w, h));
  }
};

TEST_F(PressRaster, MajorityAwayFromTheEdgesSinglePixelNearThem) {
  EXPECT_EQ(hit(5, 5), 0);
  EXPECT_EQ(hit(12, 5), 1);
  // The border column: two thirds of the neighbourhood is one department.
  EXPECT_EQ(hit(10, 5), 0); // ties go to the first position, on the left
  EXPECT_EQ(hit(9, 5), 0);
  EXPECT_EQ(hit(11, 5), 1);
  // Near the edge of the view, the single pixel decides.
  EXPECT_EQ(hit(10, 2), -1);
  EXPECT_EQ(hit(10, 3), 0);
  // Below, the sea; and outside the raster nothing is read.
  EXPECT_EQ(hit(5, 17), -1);
  EXPECT_EQ(hit(25, 5, 40, 40), -1);
  EXPECT_EQ(hit(-1, 5), -1);
  EXPECT_EQ(department_of_colour(press_colour({nullptr, 0, 0, 0, W, H}, 5, 5, W, H)), -1);
}

// Under a display scale of 2 the raster is twice the view: view pixel x
// reads raster pixel 2x, and the neighbourhood steps by view pixels.
TEST_F(PressRaster, ARasterLargerThanTheViewIsReadInProportion) {
  const MapRaster twice = {px.data(), W, H, 4, W / 2, H / 2};
  struct {
    int x, y, dept;
  } cases[] = {{3, 3, 0}, {6, 3, 1}, {4, 3, 0}, {5, 3, 0}, {6, 7, 1}, {3, 8, -1}, {9, 9, -1},
               {10, 3, -1}, {2, 2, 0}};
  for (const auto &c : cases)
    EXPECT_EQ(department_of_colour(press_colour(twice, c.x, c.y, W / 2, H / 2)), c.dept)
        << c.x << "," << c.y;
}

TEST(MapGeometry, UnknownColoursAreNotDepartments) {
  EXPECT_EQ(department_of_colour(0x8C8C8C), -2);
  EXPECT_EQ(department_of_colour(0xFFFFFF), -1);
  EXPECT_EQ(department_of_colour(depts[95].couleur), 95);
}

TEST(CurveGeometry, DaySteps) {
  // 640-pixel window with a 40-pixel margin.
  EXPECT_EQ(curve_day_step(600.0f / 10), 1);
  EXPECT_EQ(curve_day_step(600.0f / 1000), 100);
  EXPECT_EQ(curve_day_step(4.0f), 10);
  EXPECT_EQ(curve_day_step(0.01f), 500);
}

TEST(CurveGeometry, ScaleAndZoomLimits) {
  const int top = 310;
  float s = curve_autoscale(top, 1000);
  EXPECT_EQ(curve_value_at(top, s), 1000);
  // An all-zero plot reads 0 to 10 people.
  s = curve_autoscale(top, 0);
  EXPECT_TRUE(std::isfinite(s));
  EXPECT_EQ(curve_value_at(top, s), 10);
  // Doubling stops at a top value of 5: 2.5 would be below 4.
  EXPECT_TRUE(curve_zoom_double(top, s));
  EXPECT_EQ(curve_value_at(top, s), 5);
  EXPECT_FALSE(curve_zoom_double(top, s));
  EXPECT_EQ(curve_value_at(top, s), 5);
  EXPECT_EQ(curve_value_at(top, 0.0f), 0);
}

TEST(CurveGeometry, TickLabelsAreFractionsOfTheTopValue) {
  // 640 x 352: the plot is 312 pixels high, not a multiple of 5.
  const float s = curve_autoscale(312, 19443);
  const int expected[5] = {19443, 15554, 11666, 7777, 3889};
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(curve_tick_value(k, 312, s), expected[k]) << k;
  EXPECT_EQ(curve_tick_value(0, 312, s), curve_value_at(312, s));
  EXPECT_EQ(curve_tick_value(1, 310, 0.0f), 0);
}

// Every polyline the plot draws stays in the box, and what lies inside the
// box is what the whole polyline would draw there.
TEST(CurveGeometry, PolylinesAreCutAtThePlotEdges) {
  const PlotBox box = {40, 10, 640, 320};
  using Line = std::vector<CurvePoint>;
  struct Case {
    const char *what;
    Line points;
    std::vector<Line> expected;
  } cases[] = {
      {"inside", {{40, 320}, {100, 200}, {160, 10}}, {{{40, 320}, {100, 200}, {160, 10}}}},
      {"one point far above",
       {{40, 320}, {100, 320}, {102, -1e9}, {104, 320}, {200, 300}},
       {{{40, 320}, {100, 320}, {100 + 2 * 310 / (1e9 + 320), 10}},
        {{104 - 2 * 310 / (1e9 + 320), 10}, {104, 320}, {200, 300}}}},
      {"through the box", {{0, 165}, {700, 165}}, {{{40, 165}, {640, 165}}}},
      {"all above", {{40, -5e7}, {100, -5e8}, {200, -1e6}}, {}},
      {"a single point", {{50, 50}}, {{{50, 50}}}},
      {"a single point outside", {{50, 5}}, {}},
  };
  for (const Case &c : cases) {
    const std::vector<Line> got = clip_polyline(c.points, box);
    ASSERT_EQ(got.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) {
      ASSERT_EQ(got[i].size(), c.expected[i].size()) << c.what;
      for (size_t j = 0; j < got[i].size(); ++j) {
        EXPECT_NEAR(got[i][j].x, c.expected[i][j].x, 1e-6) << c.what << " " << i << "," << j;
        EXPECT_NEAR(got[i][j].y, c.expected[i][j].y, 1e-6) << c.what << " " << i << "," << j;
      }
    }
  }
}

namespace {
// Ten pixels a character.
int ten_each(const char *, int n) { return 10 * n; }
} // namespace

TEST(HeadingBreak, TwoLinesOnlyWhenTooWideAtTheLastFittingSpace) {
  const char *h = "Ensemble of 100, seed 1 (12/03/2020): 2130 deceased, 90 % between 1987 and 2301";
  const int n = static_cast<int>(std::strlen(h));
  EXPECT_EQ(heading_break(h, 10 * n, ten_each), 0u);
  // Room for 54 characters: the last break within them is ", 90 %", the comma kept off.
  const size_t first = heading_break(h, 540, ten_each);
  EXPECT_EQ(std::string(h, first), "Ensemble of 100, seed 1 (12/03/2020): 2130 deceased");
  // Before the reference's parenthesis rather than inside it.
  const char *r = "Ensemble (15/12/2026): 3 deceased, 90 % between 2 and 4 (reference: 379866)";
  EXPECT_EQ(std::string(r, heading_break(r, 700, ten_each)),
            "Ensemble (15/12/2026): 3 deceased, 90 % between 2 and 4");
  EXPECT_EQ(heading_break("Unbreakable", 50, ten_each), 0u);
  EXPECT_EQ(heading_break(h, 50, ten_each), 0u);
}

// A level is drawn, and counts in the scale, only with its series.
TEST(CurveGeometry, LevelsScaleWithTheirSeries) {
  const int series0[3] = {1, 5, 2}, series1[3] = {3, 4, 8};
  const int *const band[2] = {series0, series1};
  CurveLayers l;
  l.lo = copied_series(band, 2, 3);
  l.hi = copied_series(band, 2, 3);
  const Fl_Color both[2] = {FL_RED, FL_BLUE}, first[2] = {FL_RED, NOT_DRAWN};
  EXPECT_EQ(l.max_value(both, 2, 3), 8);
  l.levels = {{100, 1}, {50, 7}};
  EXPECT_EQ(l.max_value(both, 2, 3), 100);
  EXPECT_EQ(l.max_value(first, 2, 3), 5);
}
