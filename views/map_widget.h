// The map of France with each department's name and, where it has one, a disc
// with the count shown for the current day.
#pragma once

#include <FL/Fl_Widget.H>

#include <bitset>
#include <cstdio>

#include "model/territory.h"

class Fl_SVG_Image;
class MapWidget;

/// Press callback: department 0..95 or -1 outside France, mouse button, day (-1).
typedef void (*MapClickCb)(MapWidget *view, int dept, int button, int day);

class MapWidget : public Fl_Widget {
public:
  Fl_SVG_Image *svg = nullptr; ///< the drawing; not owned
  char heading[256] = "";      ///< heading text, drawn framed at the top left
  int fontsize = 13;           ///< heading and disc figures; names use fontsize / 2 + 4
  void *user_data = nullptr;   ///< handed to the click callback through the view
  MapClickCb click_cb = nullptr;
  std::bitset<NB_DEPTS> marked; ///< departments under a measure on the shown day

  MapWidget(int x, int y, int w, int h);
  ~MapWidget() override = default;
  void draw() override;
  int handle(int event) override;

  /// Hit test at (x, y) relative to the view, then the click callback.
  void button_pressed(int button, int x, int y);
  /// Writes the view as shown as an 8-bit RGB PNG; false on failure.
  bool save_png(FILE *f);
  /// Writes the view as shown as a baseline JPEG of quality 85; false on failure.
  bool save_jpg(FILE *f);

private:
  void draw_heading();
  void draw_names(int sw, int sh);
  void draw_discs(int sw, int sh);
  void draw_marks(int sw, int sh);
};
