// The application, built once per test process as main builds it, and helpers
// to drive it and look at its pixels.
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Image_Surface.H>
#include <FL/Fl_Sys_Menu_Bar.H>
#include <FL/Fl_Value_Slider.H>
#include <FL/fl_draw.H>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/udata.h"
#include "model/zone.h"
#include "views/offscreen_rgb.h"

inline UData *app() {
  static UData *ud = [] {
    static UData u;
    build_application(&u);
    // The modal dialog would grab the tests' events: keep it as it is built.
    u.window->show();
    Fl::flush();
    return &u;
  }();
  return ud;
}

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
