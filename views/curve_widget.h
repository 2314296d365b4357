// Daily curves of a department or of the whole country, with an automatic
// vertical scale and a keyboard and wheel zoom.
#pragma once

#include <FL/Enumerations.H>
#include <FL/Fl_Widget.H>

#include "views/curve_layers.h"

class CurveWidget : public Fl_Widget {
public:
  const Fl_Color *col = nullptr; ///< per series; 0xFFFFFFFF: not drawn
  int **val = nullptr;           ///< nval series of daily counts; not owned
  int nval = 0;                  ///< number of series
  int npt = 0;                   ///< days plotted per series
  int vmax = 0;                  ///< largest plotted value of the drawn series, people
  char name[256] = "";           ///< title, top right
  float yscale = 1.0f;           ///< pixels per person
  bool autoscale = true;         ///< refit `vmax` to the plot at each drawing
  CurveLayers layers;            ///< band, reference, recorded dots, dates

  CurveWidget(int x, int y, int w, int h);
  ~CurveWidget() override = default;
  void draw() override;
  int handle(int event) override;

  /// Stores the series and computes `vmax`; does not redraw.
  void set_data(int **series, int n_series, int n_points, const Fl_Color *colours);
  void display();
  void button_pressed(int button, int x, int y);
  void mouse_drag(int x, int y);
  void mouse_wheel(int dx, int dy);
  void keyboard(int key);
};

/// Width in pixels of a value label of the plot's vertical axis.
int curve_label_width(const char *text);

/// Draws printf-formatted text at baseline y; a negative x right-aligns at -x.
void print(int font, int size, int x, int y, const char *format, ...);

/// Series colours (NB_SERIES, in series order) for simulated runs and for
/// the recorded statistics, which draw only the series they count.
extern const Fl_Color *const colours;
extern const Fl_Color *const colours_rs;
