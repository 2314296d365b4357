#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/territory.h"
#include "views/curve_geometry.h"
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
