/*
 * Measures the text, fills a white rectangle behind it, then restores the caller's colour before
 * drawing the letters.
 */
#include "views/backed_text.h"

#include <FL/fl_draw.H>

void draw_backed_text(const char *text, int x, int y) {
  const Fl_Color ink = fl_color();
  int dx = 0, dy = 0, w = 0, h = 0;
  fl_text_extents(text, dx, dy, w, h);
  fl_color(FL_WHITE);
  fl_rectf(x + dx - 2, y - fl_height() + fl_descent() - 1, w + 4, fl_height() + 2);
  fl_color(ink);
  fl_draw(text, x, y);
}
