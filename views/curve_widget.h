// Daily curves of a department or of the whole country, with an automatic
// vertical scale and a keyboard and wheel zoom. The plot keeps copies of what
// it draws, as the toolkit's own widgets keep their values: results rewritten
// or freed afterwards change nothing on screen until the plot is handed new ones.
#pragma once

#include <FL/Enumerations.H>
#include <FL/Fl_Widget.H>

#include <vector>

#include "views/curve_layers.h"
#include "views/curve_toggles.h"

class CurveWidget : public Fl_Widget {
public:
  std::vector<Fl_Color> col;     ///< per series; NOT_DRAWN: not drawn
  SeriesCopy val;                ///< nval series of npt daily counts, copied by set_data
  int nval = 0;                  ///< number of series
  int npt = 0;                   ///< days plotted per series
  int vmax = 0;                  ///< largest plotted value of the drawn series, people
  char name[256] = "";           ///< title, top right
  float yscale = 1.0f;           ///< pixels per person
  bool autoscale = true;         ///< refit `vmax` to the plot at each drawing
  CurveLayers layers;            ///< band, reference, recorded dots, dates
  bool log_scale = false;        ///< logarithmic vertical scale (key L, corner toggle)
  bool show_r = false;           ///< the R(t) strip under the curves (key R, corner toggle)
  bool state_only = false;       ///< only series `shown_state` (corner toggle)
  int shown_state = -1;          ///< the state the map shows, a series index
  std::vector<double> r_eff;     ///< R(t) a day, NaN where undefined; empty: none
  std::vector<double> r_lo, r_hi; ///< an ensemble's 5-95 % band of R(t), or empty
  const char *r_unknown = nullptr; ///< why these curves have no R(t) (a constant text); or null
  /// The members' paired difference from the kept reference a day, people:
  /// median and 5-95 % band; empty: no strip for it.
  std::vector<double> diff_mid, diff_lo, diff_hi;
  char diff_label[128] = ""; ///< that strip's label

  CurveWidget(int x, int y, int w, int h);
  ~CurveWidget() override = default;
  void draw() override;
  int handle(int event) override;

  /// Copies days 0..n_points-1 of the series and their colours, computes
  /// `vmax` and redraws.
  void set_data(const int *const *series, int n_series, int n_points, const Fl_Color *colours);
  void display();
  void button_pressed(int button, int x, int y);
  void mouse_drag(int x, int y);
  void mouse_wheel(int dx, int dy);
  void keyboard(int key);
  /// Switches corner toggle `t` (a CurveToggle) and redraws; nothing for -1.
  void toggle(int t);

private:
  std::vector<Fl_Color> drawn_colours() const;
  void toggle_layout(ToggleBox boxes[NB_TOGGLES]) const;
  bool toggle_value(int t) const;
  void draw_toggles() const;
};

/// Width in pixels of a value label of the plot's vertical axis.
int curve_label_width(const char *text);

/// Draws printf-formatted text at baseline y; a negative x right-aligns at -x.
void print(int font, int size, int x, int y, const char *format, ...);

/// Series colours (NB_SERIES, in series order) for simulated runs and for
/// the recorded statistics, which draw only the series they count.
extern const Fl_Color *const colours;
extern const Fl_Color *const colours_rs;
