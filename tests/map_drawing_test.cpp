// The map drawing asset, rasterised by FLTK's own SVG renderer at every zoom
// size: the map view finds a department by the colour under the mouse, so
// each department's point must sit well inside a patch of exactly its colour.
// No display is needed: Fl_SVG_Image rasterises in memory.

#include <FL/Fl.H>
#include <FL/Fl_SVG_Image.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/map_loader.h"
#include "assets/map_drawing.h"
#include "model/territory.h"
#include "views/map_geometry.h"
#include "views/map_widget.h"

namespace {

const std::string &drawing() {
  static const std::string text = inflate_gzip(france_map_svg_gz, france_map_svg_gz_size);
  return text;
}

// Read-only view of the raster FLTK keeps for the drawing.
struct Raster {
  const unsigned char *px;
  int w, h, d, stride;
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  int colour(int x, int y) const {
    const unsigned char *p = px + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * d;
    return (p[0] << 16) | (p[1] << 8) | p[2];
  }
  int alpha(int x, int y) const {
    return d == 4 ? px[static_cast<size_t>(y) * stride + static_cast<size_t>(x) * d + 3] : 255;
  }
};

Raster rasterise(Fl_SVG_Image &svg, int size) {
  svg.resize(size, size);
  const char *const *data = svg.data();
  Raster r{data && svg.count() > 0 ? reinterpret_cast<const unsigned char *>(data[0]) : nullptr,
           svg.data_w(), svg.data_h(), svg.d(), 0};
  r.stride = svg.ld() ? svg.ld() : r.w * r.d;
  return r;
}

// The zoom steps of the map view: 50 % to 150 % of 825 pixels.
std::vector<int> zoom_sizes() {
  std::vector<int> sizes;
  for (int s = 415; s <= 1235; s += 82) sizes.push_back(s);
  return sizes;
}

int dept_number(const char *code) { return static_cast<int>(std::strtol(code, nullptr, 10)); }

bool in_paris_inset(const Dept &d) {
  const int n = dept_number(d.code);
  return n == 75 || n == 92 || n == 93 || n == 94;
}

class MapDrawing : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(drawing().empty()) << "cannot inflate the map drawing";
  }
};

TEST_F(MapDrawing, HasTheNominalSizeTheMapViewIsPlacedFor) {
  const std::string &text = drawing();
  EXPECT_NE(text.find("width=\"821.88843\""), std::string::npos);
  EXPECT_NE(text.find("height=\"824.66949\""), std::string::npos);
  EXPECT_NE(text.find("viewBox=\"0 0 386.28756 387.59466\""), std::string::npos);

  Fl_SVG_Image svg(nullptr, text.c_str());
  ASSERT_EQ(svg.fail(), 0);
  EXPECT_EQ(svg.w(), 822);
  EXPECT_EQ(svg.h(), 825);
}

// The map view's hit test reports each department at its point and at the
// pixels up to two away, at every zoom size.
TEST_F(MapDrawing, EveryPointHitsItsDepartmentAtEveryZoom) {
  Fl_SVG_Image svg(nullptr, drawing().c_str());
  ASSERT_EQ(svg.fail(), 0);
  for (int size : zoom_sizes()) {
    const Raster r = rasterise(svg, size);
    ASSERT_NE(r.px, nullptr) << size;
    ASSERT_EQ(r.stride, r.w * r.d);
    // Fitted into size x size, keeping the drawing's proportions.
    ASSERT_EQ(r.h, size);
    ASSERT_NEAR(r.w, size * 821.88843 / 824.66949, 1.0);
    const MapRaster raster = {r.px, r.w, r.h, r.d, r.w, r.h};
    for (int i = 0; i < NB_DEPTS; i++) {
      const Dept &dep = depts[i];
      const int x = dep.x * r.w / 1000, y = dep.y * r.h / 1000;
      for (int dy = -2; dy <= 2; dy++)
        for (int dx = -2; dx <= 2; dx++) {
          ASSERT_EQ(department_of_colour(press_colour(raster, x + dx, y + dy, r.w, r.h)), i)
              << dep.nom << " at size " << size << " offset " << dx << "," << dy;
          ASSERT_EQ(r.alpha(x + dx, y + dy), 255);
        }
    }
  }
}

// Under a display scale (a desktop at 125 % to 200 %) the toolkit rasterises
// the drawing at the screen's resolution while the view keeps its size in
// view pixels. A press on each department's point, and up to two view pixels
// around it, reports that department at every scale, including after the
// scale changed between two presses.
TEST_F(MapDrawing, PressesHitTheirDepartmentAtEveryDisplayScale) {
  Fl_SVG_Image svg(nullptr, drawing().c_str());
  ASSERT_EQ(svg.fail(), 0);
  svg.scale(825, 825, 1, 1);
  const int W = svg.w(), H = svg.h();
  MapWidget view(0, 0, W, H);
  view.svg = &svg;
  static int reported;
  view.click_cb = [](MapWidget *, int dept, int, int) { reported = dept; };
  for (float scale : {1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 1.0f}) {
    // What drawing the view at this scale leaves: a raster of the screen's
    // size, drawn at the view's size.
    svg.resize(static_cast<int>(W * scale + 0.5f), static_cast<int>(H * scale + 0.5f));
    svg.scale(W, H, 0, 1);
    ASSERT_EQ(svg.w(), W);
    ASSERT_NEAR(svg.data_w(), W * scale, 1.0);
    for (int i = 0; i < NB_DEPTS; i++) {
      const MapPoint p = disc_centre(depts[i], 0, 0, W, H);
      for (int dy = -2; dy <= 2; dy++)
        for (int dx = -2; dx <= 2; dx++) {
          reported = -99;
          Fl::e_x = p.x + dx;
          Fl::e_y = p.y + dy;
          Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
          ASSERT_EQ(view.handle(FL_PUSH), 1);
          ASSERT_EQ(reported, i) << depts[i].nom << " at scale " << scale << " offset " << dx
                                 << "," << dy;
        }
    }
  }
  view.svg = nullptr;
}

// Outside France the raster is transparent black, the colour the map view
// reads as "no department"; the corners are all sea.
TEST_F(MapDrawing, LeavesTheSeaTransparent) {
  Fl_SVG_Image svg(nullptr, drawing().c_str());
  for (int size : {415, 825, 1235}) {
    const Raster r = rasterise(svg, size);
    ASSERT_NE(r.px, nullptr);
    const int corners[4][2] = {{0, 0}, {r.w - 1, 0}, {0, r.h - 1}, {r.w - 1, r.h - 1}};
    for (const auto &c : corners) {
      EXPECT_EQ(r.colour(c[0], c[1]), 0x000000) << size << " " << c[0] << "," << c[1];
      EXPECT_EQ(r.alpha(c[0], c[1]), 0);
    }
  }
}

// The Paris departments are drawn a second time in place, in their own
// colours, amid the outer departments of the Paris region.
TEST_F(MapDrawing, DrawsTheParisDepartmentsInPlaceToo) {
  Fl_SVG_Image svg(nullptr, drawing().c_str());
  const Raster r = rasterise(svg, 825);
  ASSERT_NE(r.px, nullptr);
  // Box through the points of Seine-et-Marne, Yvelines, Essonne, Val-d'Oise.
  int x0 = 1000, y0 = 1000, x1 = 0, y1 = 0;
  for (const Dept &d : depts) {
    const int n = dept_number(d.code);
    if (n != 77 && n != 78 && n != 91 && n != 95) continue;
    x0 = std::min(x0, d.x); y0 = std::min(y0, d.y);
    x1 = std::max(x1, d.x); y1 = std::max(y1, d.y);
  }
  ASSERT_LT(x0, x1);
  for (const Dept &d : depts) {
    if (!in_paris_inset(d)) continue;
    int found = 0;
    for (int y = y0 * r.h / 1000; y <= y1 * r.h / 1000; y++)
      for (int x = x0 * r.w / 1000; x <= x1 * r.w / 1000; x++)
        if (r.colour(x, y) == d.couleur && r.alpha(x, y) == 255) found++;
    EXPECT_GT(found, 4) << d.nom << " has no copy in place";
  }
}

// Borders are white: the straight line between two neighbours' points in the
// inset crosses a white stroke.
TEST_F(MapDrawing, DrawsWhiteBordersBetweenDepartments) {
  Fl_SVG_Image svg(nullptr, drawing().c_str());
  const Raster r = rasterise(svg, 1235);
  ASSERT_NE(r.px, nullptr);
  const Dept *paris = nullptr, *east = nullptr;
  for (const Dept &d : depts) {
    if (dept_number(d.code) == 75) paris = &d;
    if (dept_number(d.code) == 93) east = &d;
  }
  ASSERT_TRUE(paris && east);
  const int x0 = paris->x * r.w / 1000, y0 = paris->y * r.h / 1000;
  const int x1 = east->x * r.w / 1000, y1 = east->y * r.h / 1000;
  int whitest = 0;
  for (int k = 0; k <= 200; k++) {
    const int x = x0 + (x1 - x0) * k / 200, y = y0 + (y1 - y0) * k / 200;
    const int c = r.colour(x, y);
    const int low = std::min({c >> 16, (c >> 8) & 0xFF, c & 0xFF});
    whitest = std::max(whitest, low);
  }
  EXPECT_GE(whitest, 0xF0);
}

}  // namespace
