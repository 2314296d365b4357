// Curve plot drawing and its zoom keys.
#include "views/curve_widget.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "i18n/i18n.h"
#include "model/series.h"
#include "views/backed_text.h"
#include "views/curve_geometry.h"
#include "views/log_axis.h"
#include "views/r_strip.h"
#include "views/strip.h"

// The tables below mix the series table's colours with NOT_DRAWN, and drawing tests only the
// latter: if the two markers differed, a series meant to have no curve would get one.
static_assert(NO_CURVE == NOT_DRAWN, "the series table's 'no curve' is the plot's");

namespace {

constexpr Fl_Color DIFFERENCE_COLOUR = 0xb0500000;
constexpr Fl_Color DIFFERENCE_BAND = 0xf4dcc800;

// The series table's colours; of the recorded statistics, only those they count.
constexpr std::array<Fl_Color, NB_SERIES> series_colours(bool recorded_only) {
  std::array<Fl_Color, NB_SERIES> c{};
  for (int s = 0; s < NB_SERIES; ++s)
    c[s] = recorded_only && !SERIES_TABLE[s].recorded ? NOT_DRAWN : SERIES_TABLE[s].colour;
  return c;
}

// Both tables are built at compile time and last as long as the program, so the pointers to them
// below stay valid and need no initialisation order.
constexpr std::array<Fl_Color, NB_SERIES> RUN_COLOURS = series_colours(false);
constexpr std::array<Fl_Color, NB_SERIES> RECORDED_COLOURS = series_colours(true);

} // namespace

const Fl_Color *const colours = RUN_COLOURS.data();
const Fl_Color *const colours_rs = RECORDED_COLOURS.data();

// Sets the font as well as measuring. curve_frame calls it for the left margin, so it must use the
// font the axis labels are printed in.
int curve_label_width(const char *text) {
  fl_font(FL_HELVETICA, 10);
  return static_cast<int>(fl_width(text));
}

// A negative x asks for right alignment, with the text ending at -x: at x = -100 a text 30 pixels
// wide starts at 70. Text beyond 255 characters is cut. The font set here remains current for the
// caller.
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

// colours_ must hold one entry per series. Values and colours are both copied, so the caller may
// release them afterwards. The layers are left as they were and have to be set separately to match
// the new data.
void CurveWidget::set_data(const int *const *series, int n_series, int n_points,
                           const Fl_Color *colours_) {
  nval = std::max(0, n_series);
  npt = std::max(0, n_points);
  val = copied_series(series, nval, npt);
  col.assign(colours_, colours_ + nval);
  // Only drawn series count, so a large hidden one does not raise the maximum. display searches
  // again for itself, since "this state only" and the layers change what is visible.
  vmax = 0;
  for (int i = 0; i < nval; ++i)
    if (col[i] != NOT_DRAWN)
      for (int j = 0; j < npt; ++j)
        if (val[i][j] > vmax)
          vmax = val[i][j];
  redraw();
}

void CurveWidget::draw() { display(); }

// The colours drawn: with "this state only", the shown state's alone.
std::vector<Fl_Color> CurveWidget::drawn_colours() const {
  // Works on a copy, so col keeps every colour for when the toggle is switched off. A shown_state
  // outside the series leaves them all drawn.
  std::vector<Fl_Color> c(col);
  if (state_only && shown_state >= 0 && shown_state < nval)
    for (int i = 0; i < nval; ++i)
      if (i != shown_state)
        c[i] = NOT_DRAWN;
  return c;
}

// Settles the geometry first, since the scale needs the plot's height and the frame needs the
// scale. It then paints from back to front: white ground, measures, bands, curves, overlays, title
// and toggles, axes, and last the strips below the plot.
void CurveWidget::display() {
  const int W = w(), H = h();
  // Under the curves: the difference from the reference, then R(t).
  const int r_strip = show_r ? r_strip_height(H) : 0;
  const int diff_strip = diff_mid.empty() ? 0 : strip_height(H);
  // The strips take their height from the plot, so PH rather than H must be used for whatever
  // belongs to the curves.
  const int PH = H - r_strip - diff_strip;
  const int top = curve_plot_height(PH);
  const std::vector<Fl_Color> c = drawn_colours();
  const Fl_Color *cols = c.data();
  int largest = 0;
  for (int i = 0; i < nval; ++i)
    if (cols[i] != NOT_DRAWN)
      for (int j = 0; j < npt; ++j)
        largest = std::max(largest, val[i][j]);
  largest = std::max(largest, layers.max_value(cols, nval, npt));
  // Without autoscale, yscale keeps the value the zoom keys or the wheel left in it.
  if (autoscale)
    yscale = curve_autoscale(top, largest);
  // A log scale always fits the curves; the linear zoom waits for its return.
  PlotFrame frame = curve_frame(x(), y(), W, PH, layers.span(npt),
                                log_scale ? curve_autoscale(top, largest) : yscale,
                                curve_label_width);
  // Must be set before any layer or curve is drawn: plot_y reads it to choose between the log and
  // the linear axis.
  if (log_scale)
    frame.log_top = log_axis_top(largest);
  const int m = frame.left - x(), base = frame.y_axis - y();
  const float dx = frame.dx;

  fl_color(FL_WHITE);
  fl_rectf(x(), y(), W, H);
  // Past this test npt is at least 1. With no data the widget stays blank, without axes, title or
  // toggles.
  if (val.empty() || npt <= 0)
    return;
  draw_measure_layer(layers, frame);
  draw_band_layer(layers, cols, nval, npt, frame);

  // curves, cut at the plot's edges
  fl_line_style(FL_SOLID, 2);
  // The same limits as the frame, turned into doubles for the clipping. Cutting the curves here,
  // rather than relying on a clip region, keeps far-off vertices out of the window system's
  // coordinates.
  const PlotBox plot = {static_cast<double>(x() + m), static_cast<double>(y() + 10),
                        static_cast<double>(x() + W), static_cast<double>(y() + base)};
  std::vector<CurvePoint> points(static_cast<size_t>(npt));
  for (int i = 0; i < nval; ++i) {
    if (cols[i] == NOT_DRAWN)
      continue;
    fl_color(cols[i]);
    for (int j = 0; j < npt; ++j)
      points[j] = {x() + m + j * dx, plot_y(frame, val[i][j])};
    // A curve that leaves the plot and comes back yields several polylines, each drawn on its own
    // so that no line joins them.
    for (const std::vector<CurvePoint> &line : clip_polyline(points, plot)) {
      fl_begin_line();
      for (const CurvePoint &p : line)
        fl_vertex(p.x, p.y);
      fl_end_line();
    }
  }
  fl_line_style(FL_SOLID, 1);
  draw_overlay_layers(layers, cols, nval, npt, frame);

  // The title and the toggles stand on white: a curve passing under them
  // does not cross their letters.
  if (name[0]) {
    fl_color(FL_FOREGROUND_COLOR);
    // The font is set before the title is measured; draw_backed_text then draws in that same font,
    // so the title ends 20 pixels from the right edge.
    fl_font(FL_COURIER_BOLD, 14);
    draw_backed_text(name, x() + W - 20 - static_cast<int>(fl_width(name)), y() + 20);
  }
  draw_toggles();

  // time axis
  const int step = curve_day_step(dx);
  // At 3 pixels a day the step is 20 days and the ticks stand 60 pixels apart.
  const float spacing = step == 1 ? dx : step * dx;
  fl_color(0x90909000);
  fl_line(x() + m - 10, y() + base, x() + W, y() + base);
  if (W - 70 > 0) {
    // label_end is the right end of the last label printed. Starting at the widget's left edge, it
    // lets the first label through, as the margin is at least 20 pixels.
    int k = 0, label_end = x();
    for (float d = 0; d < W - 70; d += spacing, ++k) {
      const int tx = x() + m + static_cast<int>(d);
      char tick[16];
      dated_tick_label(layers, k * step, k > 0 ? (k - 1) * step : -1, layers.span(npt), tick,
                       sizeof tick);
      // A label the window's edge would cut (a date, a wide margin) is left out.
      if (k > 0 && tx - 5 + curve_label_width(tick) > x() + W - 2)
        break;
      fl_color(k == 0 ? 0x90909000 : FL_FOREGROUND_COLOR);
      fl_line(tx, y() + base, tx, y() + base + 10);
      // A date with its year is wider than the spacing: the next label waits.
      if (tx - 5 >= label_end + 4) {
        fl_color(FL_FOREGROUND_COLOR);
        print(FL_HELVETICA, 10, tx - 5, y() + base + 22, "%s", tick);
        label_end = tx - 5 + curve_label_width(tick);
      }
      // A widget no wider than its margin gives a spacing of zero or less; d would then never
      // reach the limit and the loop would not end.
      if (spacing <= 0)
        break;
    }
  }

  // vertical axis
  fl_color(0x90909000);
  fl_line(x() + m, y() + 10, x() + m, y() + base);
  if (log_scale) {
    for (double v : log_axis_ticks(frame.log_top, top, 14)) {
      const int ty = static_cast<int>(plot_y(frame, static_cast<int>(v)));
      fl_color(0x90909000);
      fl_line(x() + m - 10, ty, x() + m, ty);
      fl_color(FL_FOREGROUND_COLOR);
      // The negative x makes print end the label at x() + m - 16, 6 pixels left of its tick.
      print(FL_HELVETICA, 10, -(x() + m - 16), ty + 4, "%s", grouped(std::llround(v)).c_str());
    }
  } else if (top > 10) {
    for (int k = 0; k < 5; ++k) {
      // With top 250, k = 1 lies 50 pixels below the top and is labelled with 4/5 of the top
      // value. The loop stops at k = 4, so the axis line itself gets no label.
      const int ty = y() + 10 + k * top / 5;
      fl_color(0x90909000);
      fl_line(x() + m - 10, ty, x() + m, ty);
      fl_color(FL_FOREGROUND_COLOR);
      print(FL_HELVETICA, 10, -(x() + m - 16), ty + 4, "%s", grouped(curve_tick_value(k, top, yscale)).c_str());
    }
  }
  fl_line_style(0);
  if (diff_strip) {
    StripLook look{0, 0, 0, DIFFERENCE_COLOUR, DIFFERENCE_BAND, diff_label};
    difference_scale(diff_lo, diff_hi, look.low, look.high);
    // This strip lies directly under the plot and R(t) under it. PH + diff_strip equals H -
    // r_strip, so the 8 pixels left free here and the 6 above the next strip keep them 14 apart.
    draw_strip(frame, y() + PH + 6, y() + PH + diff_strip - 8, npt, diff_mid, diff_lo, diff_hi,
               look);
  }
  // The text in r_unknown replaces the strip only when there are no values; without such a text
  // the strip is drawn even if empty.
  if (show_r && r_eff.empty() && r_unknown) {
    fl_color(FL_FOREGROUND_COLOR);
    fl_font(FL_HELVETICA, 12);
    fl_draw(r_unknown, frame.left + 6, y() + H - r_strip + 6, W - m - 12, r_strip - 14,
            FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  } else if (show_r) {
    draw_r_strip(frame, y() + H - r_strip + 6, y() + H - 8, npt, r_eff, r_lo, r_hi);
  }
}

// Shared by drawing and hit testing, so a press is tested against the boxes as drawn. It sets the
// font first because label widths depend on it, and a press arrives outside draw, when another
// font may be current.
void CurveWidget::toggle_layout(ToggleBox boxes[NB_TOGGLES]) const {
  fl_font(FL_HELVETICA, 10);
  int text_w[NB_TOGGLES];
  for (int i = 0; i < NB_TOGGLES; ++i)
    text_w[i] = static_cast<int>(fl_width(_(toggle_labels[i])));
  toggle_boxes(x(), y(), w(), text_w, boxes);
}

bool CurveWidget::toggle_value(int t) const {
  return t == TOGGLE_LOG ? log_scale : t == TOGGLE_R ? show_r : state_only;
}

void CurveWidget::draw_toggles() const {
  ToggleBox boxes[NB_TOGGLES];
  toggle_layout(boxes);
  fl_font(FL_HELVETICA, 10);
  const ToggleBox &first = boxes[0], &last = boxes[NB_TOGGLES - 1];
  fl_color(FL_WHITE);
  // One white ground from the first box to the last, gaps included, so that no curve shows between
  // the toggles.
  fl_rectf(first.x - 2, first.y - 1, last.x + last.w - first.x + 4, first.h + 2);
  for (int i = 0; i < NB_TOGGLES; ++i) {
    const ToggleBox &b = boxes[i];
    fl_color(0x60606000);
    fl_rectf(b.x, b.y + 1, 10, 1);
    fl_rectf(b.x, b.y + 10, 10, 1);
    fl_rectf(b.x, b.y + 1, 1, 10);
    fl_rectf(b.x + 9, b.y + 1, 1, 10);
    if (toggle_value(i)) {
      fl_color(0x4080c000);
      // The 6-pixel mark leaves a one-pixel white gap inside the 10-pixel frame.
      fl_rectf(b.x + 2, b.y + 3, 6, 6);
    }
    fl_color(FL_FOREGROUND_COLOR);
    fl_draw(_(toggle_labels[i]), b.x + 14, b.y + 10);
  }
}

// Any other value, such as the -1 of toggle_at for a press outside the boxes, is ignored without a
// redraw.
void CurveWidget::toggle(int t) {
  if (t == TOGGLE_LOG)
    log_scale = !log_scale;
  else if (t == TOGGLE_R)
    show_r = !show_r;
  else if (t == TOGGLE_STATE)
    state_only = !state_only;
  else
    return;
  redraw();
}

int CurveWidget::handle(int event) {
  switch (event) {
  case FL_PUSH:
    // Keys go to the widget that has the focus, so a click on the plot makes the shortcuts work
    // there.
    take_focus();
    // The mouse handlers take positions relative to the widget; button_pressed adds x() and y()
    // back, because the toggle boxes are in window coordinates.
    button_pressed(Fl::event_button(), Fl::event_x() - x(), Fl::event_y() - y());
    return 1;
  case FL_DRAG:
    mouse_drag(Fl::event_x() - x(), Fl::event_y() - y());
    return 1;
  // Answering 1 to FL_FOCUS accepts the keyboard focus; with 0 the keys would not come here.
  case FL_RELEASE:
  case FL_FOCUS:
  case FL_UNFOCUS:
    return 1;
  case FL_KEYDOWN:
    // Left unhandled, Escape passes on to the window.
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

// A press on a corner toggle switches it; the plot itself takes none.
void CurveWidget::button_pressed(int button, int px, int py) {
  if (button != FL_LEFT_MOUSE)
    return;
  ToggleBox boxes[NB_TOGGLES];
  toggle_layout(boxes);
  toggle(toggle_at(boxes, x() + px, y() + py));
}
void CurveWidget::mouse_drag(int, int) {}

void CurveWidget::mouse_wheel(int, int dy) {
  // Otherwise display would recompute yscale and undo the zoom at the next drawing.
  autoscale = false;
  if (dy < 0)
    yscale /= 2;
  else
    curve_zoom_double(h() - 40, yscale);
  redraw();
}

void CurveWidget::keyboard(int key) {
  switch (key) {
  case 'l':
  case 'L':
    toggle(TOGGLE_LOG);
    break;
  case 'r':
  case 'R':
    toggle(TOGGLE_R);
    break;
  case ' ':
    // The fitted scale is worked out by display at the redraw, so yscale needs no change here.
    autoscale = true;
    redraw();
    break;
  case '+':
  case '=':
    autoscale = false;
    // Half the pixels per person doubles the range: a plot 200 pixels high at yscale 2 goes from
    // 100 people to 200.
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
