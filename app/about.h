// The about box: title, credits and pictures; a click closes it.
#pragma once

#include <FL/Fl_Widget.H>

class Fl_PNG_Image;

class AboutWidget : public Fl_Widget {
public:
  Fl_PNG_Image *logo;   ///< 75 x 100
  Fl_PNG_Image *curves; ///< 308 x 147

  static const char *const credits[5];

  AboutWidget(int x, int y, int w, int h);
  ~AboutWidget() override;
  void draw() override;
  int handle(int event) override;
};
