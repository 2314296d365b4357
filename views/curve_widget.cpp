// Curve plot drawing and its zoom keys.
#include "views/curve_widget.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "model/series.h"
#include "views/curve_geometry.h"

static_assert(NO_CURVE == NOT_DRAWN, "the series table's 'no curve' is the plot's");

namespace {

// The series table's colours; of the recorded statistics, only those they count.
constexpr std::array<Fl_Color, NB_SERIES> series_colours(bool recorded_only) {
  std::array<Fl_Color, NB_SERIES> c{};
  for (int s = 0; s < NB_SERIES; ++s)
    c[s] = recorded_only && !SERIES_TABLE[s].recorded ? NOT_DRAWN : SERIES_TABLE[s].colour;
  return c;
}

constexpr std::array<Fl_Color, NB_SERIES> RUN_COLOURS = series_colours(false);
constexpr std::array<Fl_Color, NB_SERIES> RECORDED_COLOURS = series_colours(true);

} // namespace

const Fl_Color *const colours = RUN_COLOURS.data();
const Fl_Color *const colours_rs = RECORDED_COLOURS.data();

int curve_label_width(const char *text) {
  fl_font(FL_HELVETICA, 10);
  return static_cast<int>(fl_width(text));
}

void print(int font, int size, int x, int y, const char *format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  fl_font(font, size);
  if (x < 0)
    x = -x - static_cast<int>(fl_width(text));
  fl_draw(text, x, y);
}

CurveWidget::CurveWidget(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) {}

void CurveWidget::set_data(int **series, int n_series, int n_points, const Fl_Color *colours_) {
  val = series;
  nval = n_series;
  npt = n_points;
  col = colours_;
  vmax = 0;
  for (int i = 0; i < nval; ++i)
    if (col[i] != NOT_DRAWN)
      for (int j = 0; j < npt; ++j)
        if (val[i][j] > vmax)
          vmax = val[i][j];
}

void CurveWidget::draw() { display(); }

void CurveWidget::display() {
  const int W = w(), H = h();
  const int top = curve_plot_height(H);
  if (autoscale)
    yscale = curve_autoscale(top, std::max(vmax, layers.max_value(col, nval, npt)));
  const PlotFrame frame = curve_frame(x(), y(), W, H, npt, yscale, curve_label_width);
  const int m = frame.left - x(), base = frame.y_axis - y();
  const float dx = frame.dx;

  fl_color(FL_WHITE);
  fl_rectf(x(), y(), W, H);
  if (!val || npt <= 0)
    return;
  draw_band_layer(layers, col, nval, npt, frame);

  // curves, cut at the plot's edges
  fl_line_style(FL_SOLID, 2);
  const PlotBox plot = {static_cast<double>(x() + m), static_cast<double>(y() + 10),
                        static_cast<double>(x() + W), static_cast<double>(y() + base)};
  std::vector<CurvePoint> points(static_cast<size_t>(npt));
  for (int i = 0; i < nval; ++i) {
    if (col[i] == NOT_DRAWN)
      continue;
    fl_color(col[i]);
    for (int j = 0; j < npt; ++j)
      points[j] = {x() + m + j * dx, y() + base - static_cast<float>(val[i][j]) * yscale};
    for (const std::vector<CurvePoint> &line : clip_polyline(points, plot)) {
      fl_begin_line();
      for (const CurvePoint &p : line)
        fl_vertex(p.x, p.y);
      fl_end_line();
    }
  }
  fl_line_style(FL_SOLID, 1);
  draw_overlay_layers(layers, col, nval, npt, frame);

  if (name[0]) {
    fl_color(FL_FOREGROUND_COLOR);
    print(FL_COURIER_BOLD, 14, -(x() + W - 20), y() + 20, "%s", name);
  }

  // time axis
  const int step = curve_day_step(dx);
  const float spacing = step == 1 ? dx : step * dx;
  fl_color(0x90909000);
  fl_line(x() + m - 10, y() + base, x() + W, y() + base);
  if (W - 70 > 0) {
    int k = 0;
    for (float d = 0; d < W - 70; d += spacing, ++k) {
      const int tx = x() + m + static_cast<int>(d);
      fl_color(k == 0 ? 0x90909000 : FL_FOREGROUND_COLOR);
      fl_line(tx, y() + base, tx, y() + base + 10);
      fl_color(FL_FOREGROUND_COLOR);
      char tick[16];
      tick_label(layers, k * step, tick, sizeof tick);
      print(FL_HELVETICA, 10, tx - 5, y() + base + 22, "%s", tick);
      if (spacing <= 0)
        break;
    }
  }

  // vertical axis
  fl_color(0x90909000);
  fl_line(x() + m, y() + 10, x() + m, y() + base);
  if (top > 10)
    for (int k = 0; k < 5; ++k) {
      const int ty = y() + 10 + k * top / 5;
      fl_color(0x90909000);
      fl_line(x() + m - 10, ty, x() + m, ty);
      fl_color(FL_FOREGROUND_COLOR);
      print(FL_HELVETICA, 10, -(x() + m - 16), ty + 4, "%d", curve_tick_value(k, top, yscale));
    }
  fl_line_style(0);
}

int CurveWidget::handle(int event) {
  switch (event) {
  case FL_PUSH:
    take_focus();
    button_pressed(Fl::event_button(), Fl::event_x() - x(), Fl::event_y() - y());
    return 1;
  case FL_DRAG:
    mouse_drag(Fl::event_x() - x(), Fl::event_y() - y());
    return 1;
  case FL_RELEASE:
  case FL_FOCUS:
  case FL_UNFOCUS:
    return 1;
  case FL_KEYDOWN:
    if (Fl::event_key() == FL_Escape)
      return 0;
    // Characters such as '+' depend on the keyboard layout: take the text.
    keyboard(Fl::event_length() > 0 ? Fl::event_text()[0] : Fl::event_key());
    return 1;
  case FL_MOUSEWHEEL:
    mouse_wheel(Fl::event_dx(), Fl::event_dy());
    return 1;
  default:
    return Fl_Widget::handle(event);
  }
}

// Presses and drags are left to the zoom keys and wheel for now.
void CurveWidget::button_pressed(int, int, int) {}
void CurveWidget::mouse_drag(int, int) {}

void CurveWidget::mouse_wheel(int, int dy) {
  autoscale = false;
  if (dy < 0)
    yscale /= 2;
  else
    curve_zoom_double(h() - 40, yscale);
  redraw();
}

void CurveWidget::keyboard(int key) {
  switch (key) {
  case ' ':
    autoscale = true;
    redraw();
    break;
  case '+':
  case '=':
    autoscale = false;
    yscale /= 2;
    redraw();
    break;
  case '-':
    autoscale = false;
    if (curve_zoom_double(h() - 40, yscale))
      redraw();
    break;
  default:
    break;
  }
}
