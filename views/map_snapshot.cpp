// The map view's pixels, read back from its window, as PNG or JPEG.
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <cstdio>

#include "views/image_writers.h"
#include "views/map_widget.h"

template <typename Writer> static bool save_view(MapWidget *view, FILE *f, Writer write) {
  Fl_Window *win = view->window();
  if (!win || view->w() <= 0 || view->h() <= 0)
    return false;
  win->make_current();
  uchar *rgb = fl_read_image(nullptr, view->x(), view->y(), view->w(), view->h());
  if (!rgb) {
    std::fprintf(stderr, "Snapshot: could not read the map back\n");
    return false;
  }
  const bool ok = write(f, rgb, view->w(), view->h());
  delete[] rgb;
  if (!ok)
    std::fprintf(stderr, "Snapshot: the image could not be written\n");
  return ok;
}

bool MapWidget::save_png(FILE *f) { return save_view(this, f, write_png_rgb); }
bool MapWidget::save_jpg(FILE *f) { return save_view(this, f, write_jpg_rgb); }
