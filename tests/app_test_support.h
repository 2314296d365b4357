// The application, built once per test process as main builds it, and put
// back as it was built before each test, and helpers to drive it and look at
// its pixels.
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Image_Surface.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Sys_Menu_Bar.H>
#include <FL/Fl_Value_Slider.H>
#include <FL/fl_draw.H>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/ensemble.h"
#include "app/main_window.h"
#include "app/paired_difference.h"
#include "app/play.h"
#include "app/result_set.h"
#include "app/results.h"
#include "app/udata.h"
#include "app/window_layout.h"
#include "app/zoom.h"
#include "model/zone.h"
#include "params/numeric_params.h"
#include "params/parameters.h"
#include "views/curve_widget.h"
#include "views/map_widget.h"
#include "views/offscreen_rgb.h"

/// What the tests change of the application's start that the application
/// itself does not set back: taken as it is built.
struct AppStart {
  bool built = false;
  std::vector<int> menu_flags;
  uint64_t rand[2] = {};
  unsigned char sens = 0;
  int map_size = 0, width = 0, height = 0;
  double q_start = 0, q_length = 0;
  int dept_choice = 0; ///< the dialog's department entry
};

inline AppStart &app_start() {
  static AppStart start;
  return start;
}

inline UData *app() {
  static UData *ud = [] {
    static UData u;
    AppStart &start = app_start();
    start.rand[0] = rand_state[0];
    start.rand[1] = rand_state[1];
    start.sens = transit_sens;
    build_application(&u);
    // The modal dialog would grab the tests' events: keep it as it is built.
    u.window->show();
    Fl::flush();
    for (int i = 0; i < u.menubar->size(); ++i)
      start.menu_flags.push_back(u.menubar->menu()[i].flags);
    start.map_size = u.map_size;
    start.width = u.width;
    start.height = u.height;
    start.q_start = u.q_start->value();
    start.q_length = u.q_length->value();
    start.dept_choice = u.params->dept_choice->value();
    start.built = true;
    return &u;
  }();
  return ud;
}

/// Puts the application back as app() built it: the main window alone, no
/// run, ensemble or reference, the default parameters, marks, sliders, zoom
/// and generator, the curves' toggles off.
inline void back_to_start(UData *ud) {
  const AppStart &start = app_start();
  stop_play();
  cancel_ensemble(ud);
  drop_ensemble(ud);
  delete ud->reference;
  ud->reference = nullptr;
  delete ud->reference_members;
  ud->reference_members = nullptr;
  std::vector<Fl_Window *> others;
  for (Fl_Window *w = Fl::first_window(); w; w = Fl::next_window(w))
    if (w != ud->window)
      others.push_back(w);
  for (Fl_Window *w : others)
    w->hide();
  Fl_Menu_Item *items = const_cast<Fl_Menu_Item *>(ud->menubar->menu());
  for (int i = 0; i < ud->menubar->size(); ++i)
    items[i].flags = start.menu_flags[i];
  ud->menubar->redraw();
  set_play_speed(10);
  ud->params->dept_choice->value(start.dept_choice);
  ud->params->count_input->value("");
  ud->params->charger_valeurs_defaut();
  ud->params->stockage_valeurs();
  copy_to_model(*ud->params);
  Zone::stoch = true;
  Zone::type_conf = 0;
  Zone::measures = Measures{};
  real_results = false;
  rand_state[0] = start.rand[0];
  rand_state[1] = start.rand[1];
  transit_sens = start.sens;
  ud->q_start->value(start.q_start);
  ud->q_length->value(start.q_length);
  ud->q_start->parent()->hide();
  ud->q_length->parent()->hide();
  if (ud->map_size != start.map_size)
    change_window_size(ud, start.map_size);
  // Zoomed back, the window takes the zoom's width, not the drawing's.
  if (ud->width != start.width || ud->window->w() != start.width ||
      ud->window->h() != start.height) {
    ud->width = start.width;
    ud->height = start.height;
    resize_main_window(ud, ud->width, ud->height);
  }
  ud->day_slider->range(0, 0);
  ud->day_slider->value(0);
  ud->etat = DECEASED;
  ud->dept = -2;
  ud->last_day = 0;
  ud->has_run = false;
  ud->has_start_date = false;
  ud->start_date = 0;
  ud->show_difference = false;
  ud->next_seed = 1;
  ud->map->heading[0] = '\0';
  ud->map->redraw();
  CurveWidget *plot = ud->curve;
  plot->log_scale = plot->show_r = plot->state_only = false;
  ud->window->redraw();
  Fl::flush();
}

/// Before each test, the application as built (when a test has built it).
class BackToStart : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo &) override {
    if (app_start().built)
      back_to_start(app());
  }
};
inline const bool back_to_start_listened =
    (testing::UnitTest::GetInstance()->listeners().Append(new BackToStart), true);

/// Waits for the window manager and the toolkit to settle.
inline void settle() {
  for (int i = 0; i < 20; ++i)
    Fl::wait(0.01);
  Fl::flush();
}

/// The widget drawn offscreen, as RGB pixels.
struct Pixels {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  unsigned at(int x, int y) const {
    const unsigned char *p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
    return (p[0] << 16) | (p[1] << 8) | p[2];
  }
};

inline Pixels to_pixels(RgbImage image) {
  Pixels p;
  p.w = image.w;
  p.h = image.h;
  p.rgb = std::move(image.rgb);
  return p;
}

/// The surface's image as RGB pixels; the surface must be current.
inline Pixels surface_pixels(Fl_Image_Surface &surface) {
  return to_pixels(surface_to_rgb(surface));
}

inline Pixels draw_offscreen(Fl_Widget *wd) {
  return to_pixels(draw_to_rgb(wd));
}

/// What `paint` draws on a white w x h surface.
template <typename Paint> Pixels painted_on_white(int w, int h, Paint paint) {
  Fl_Image_Surface surface(w, h);
  Fl_Surface_Device::push_current(&surface);
  fl_color(FL_WHITE);
  fl_rectf(0, 0, w, h);
  paint();
  const Pixels p = surface_pixels(surface);
  Fl_Surface_Device::pop_current();
  return p;
}

/// A series rising by one person a day over `days` days (at most 300), to plot.
inline int **rising_series(int days) {
  static int counts[300];
  static int *series[1] = {counts};
  for (int j = 0; j < days && j < 300; ++j)
    counts[j] = j;
  return series;
}

/// Picks a menu entry by its label path, as a user would.
inline void pick(const char *path) {
  const Fl_Menu_Item *item = app()->menubar->find_item(path);
  ASSERT_NE(item, nullptr) << path;
  app()->menubar->picked(item);
}

namespace alert_catch {
inline std::string text;
inline void close(void *) {
  for (Fl_Window *w = Fl::first_window(); w; w = Fl::next_window(w)) {
    // The toolkit's message window: its icon box shows "!".
    bool alert = false;
    std::string shown;
    for (int i = 0; i < w->children(); ++i) {
      const char *label = w->child(i)->label();
      alert = alert || (label && std::string(label) == "!");
      if (label && w->child(i)->visible() && std::string(label) != "!")
        shown += std::string(shown.empty() ? "" : "|") + label;
    }
    if (alert && w->shown()) {
      text = shown;
      w->hide();
      return;
    }
  }
  Fl::repeat_timeout(0.02, close);
}
} // namespace alert_catch

/// Runs `action` and closes the message window it shows, as the user would;
/// returns the texts of that window, "" when none showed.
template <typename Action> std::string alert_shown_by(Action action) {
  alert_catch::text.clear();
  Fl::add_timeout(0.02, alert_catch::close);
  action();
  Fl::remove_timeout(alert_catch::close);
  return alert_catch::text;
}
