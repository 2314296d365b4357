// Map drawing in layers (drawing, heading, names, discs) and the press.
#include "views/map_widget.h"

#include <FL/Fl.H>
#include <FL/Fl_SVG_Image.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>

#include "i18n/i18n.h"
#include "model/territory.h"
#include "views/map_geometry.h"

MapWidget::MapWidget(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) {}

// The heading's first n characters in the current font.
static int heading_width(const char *text, int n) { return static_cast<int>(fl_width(text, n)); }

void MapWidget::draw() {
  fl_color(color());
  fl_rectf(x(), y(), w(), h());
  int sw = 0, sh = 0;
  if (svg) {
    svg->draw(x(), y());
    sw = svg->w();
    sh = svg->h();
  }
  // A heading on two lines reaches down among the northern discs: it is
  // drawn over them, on the background, so that none hides its end.
  fl_font(FL_HELVETICA_BOLD, fontsize);
  const bool two_lines = heading[0] && heading_break(heading, w() - 20, heading_width) != 0;
  if (!two_lines)
    draw_heading();
  draw_names(sw, sh);
  draw_marks(sw, sh);
  draw_discs(sw, sh);
  if (two_lines)
    draw_heading();
}

void MapWidget::draw_heading() {
  if (!heading[0])
    return;
  fl_font(FL_HELVETICA_BOLD, fontsize);
  // Too wide for the view (an ensemble's with a reference and a date): two lines.
  const std::size_t first = heading_break(heading, w() - 20, heading_width);
  const char *second = first ? heading + first + (heading[first] == ',' ? 2 : 1) : nullptr;
  const int baseline = y() + 10 + fl_height() - fl_descent();
  const int text_w =
      second ? static_cast<int>(std::max(fl_width(heading, static_cast<int>(first)), fl_width(second)))
             : static_cast<int>(fl_width(heading));
  const int fx = x() + 6, fy = y() + 8, fw = text_w + 8, fh = fl_height() * (second ? 2 : 1) + 4;
  if (second) {
    fl_color(color());
    fl_rectf(fx, fy, fw, fh);
  }
  fl_color(FL_FOREGROUND_COLOR);
  if (second) {
    fl_draw(heading, static_cast<int>(first), x() + 10, baseline);
    fl_draw(second, x() + 10, baseline + fl_height());
  } else {
    fl_draw(heading, x() + 10, baseline);
  }
  // Four bars rather than fl_rect: an image surface draws fl_rect untranslated.
  fl_rectf(fx, fy, fw, 1);
  fl_rectf(fx, fy + fh - 1, fw, 1);
  fl_rectf(fx, fy, 1, fh);
  fl_rectf(fx + fw - 1, fy, 1, fh);
}

void MapWidget::draw_names(int sw, int sh) {
  fl_font(FL_HELVETICA_BOLD, fontsize / 2 + 4);
  const int lh = fl_height();
  const int l = (lh - fl_descent() - 1) / 2;
  for (const Dept &d : depts) {
    MapPoint p = label_anchor(d, x(), y(), sw, sh);
    // Territoire de Belfort's label stands beside it, on the background.
    fl_color(d.valeur != 0 && d.dx <= 40 ? FL_WHITE : FL_FOREGROUND_COLOR);
    if (d.coupure == 0) {
      p.x -= static_cast<int>(fl_width(d.nom)) / 2;
      fl_draw(d.nom, p.x, p.y + l);
    } else {
      std::size_t first;
      const char *second;
      coupure_lines(d, &first, &second);
      p.x -= static_cast<int>(fl_width(d.nom, static_cast<int>(first))) / 2;
      fl_draw(d.nom, static_cast<int>(first), p.x, p.y + l);
      fl_draw(second, p.x, p.y + l + lh);
    }
  }
}

// The width of the disc of count `v` in the disc font; 0 for no disc.
static int disc_diameter(int v) {
  if (v == 0)
    return 0;
  char text[16];
  std::snprintf(text, sizeof text, "%s", grouped(v).c_str());
  return static_cast<int>(fl_width(text) + 6);
}

// A small diamond, ringed in white to stand out on any department's fill,
// beside each marked department's disc: drawn before the discs, so that a
// neighbour's disc covers a mark rather than a mark a figure.
void MapWidget::draw_marks(int sw, int sh) {
  if (marked.none())
    return;
  fl_font(FL_HELVETICA_BOLD, fontsize);
  const int r = std::max(4, fontsize * 2 / 5), o = r + 2;
  for (int i = 0; i < NB_DEPTS; ++i) {
    if (!marked.test(static_cast<std::size_t>(i)))
      continue;
    const MapPoint c = measure_mark_centre(depts[i], x(), y(), sw, sh, disc_diameter(depts[i].valeur));
    fl_color(FL_WHITE);
    fl_polygon(c.x, c.y - o, c.x + o, c.y, c.x, c.y + o, c.x - o, c.y);
    fl_color(static_cast<Fl_Color>(MEASURE_MARK_COLOUR));
    fl_polygon(c.x, c.y - r, c.x + r, c.y, c.x, c.y + r, c.x - r, c.y);
  }
}

void MapWidget::draw_discs(int sw, int sh) {
  fl_font(FL_HELVETICA_BOLD, fontsize);
  const int dd = (fl_height() - fl_descent() - 2) / 2;
  for (const Dept &d : depts) {
    if (d.valeur == 0)
      continue;
    const MapPoint c = disc_centre(d, x(), y(), sw, sh);
    char text[16];
    std::snprintf(text, sizeof text, "%s", grouped(d.valeur).c_str());
    const int diam = static_cast<int>(fl_width(text) + 6);
    const int left = c.x - diam / 2, top = c.y - diam / 2;
    fl_color(static_cast<Fl_Color>(disc_colour(d.valeur)));
    fl_pie(left, top, diam, diam, 0, 360);
    fl_color(FL_FOREGROUND_COLOR);
    fl_draw(text, left + 3, c.y + dd);
  }
}

int MapWidget::handle(int event) {
  switch (event) {
  case FL_PUSH:
    take_focus();
    button_pressed(Fl::event_button(), Fl::event_x() - x(), Fl::event_y() - y());
    return 1;
  case FL_RELEASE:
    return 1;
  default:
    return Fl_Widget::handle(event);
  }
}

void MapWidget::button_pressed(int button, int px, int py) {
  MapRaster r = {nullptr, 0, 0, 0, 0, 0};
  // The raster is as large as the display scale made it when last drawn:
  // a press is mapped to it in proportion to the drawing's size in the view.
  if (svg && svg->data() && svg->count() > 0) {
    r.pixels = reinterpret_cast<const unsigned char *>(svg->data()[0]);
    r.data_w = svg->data_w();
    r.data_h = svg->data_h();
    r.depth = svg->d();
    r.shown_w = svg->w();
    r.shown_h = svg->h();
  }
  const int dept = department_of_colour(press_colour(r, px, py, w(), h()));
  if (dept >= -1 && click_cb)
    click_cb(this, dept, button, -1);
}
