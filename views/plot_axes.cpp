/*
 * Draws both axes as one bent line through the origin, then labels the vertical one's two ends.
 */
#include "views/plot_axes.h"

#include <FL/fl_draw.H>

#include <string>

#include "i18n/i18n.h"

void draw_plot_axes(int x0, int x1, int y0, int y_top, long long top, int label_x, int font_size) {
  fl_color(FL_DARK3);
  fl_line(x0, y_top, x0, y0, x1, y0);
  fl_font(FL_HELVETICA, font_size);
  fl_draw(grouped(top).c_str(), label_x, y_top + 4);
  fl_draw("0", label_x, y0);
}
